/*
 * Builds two insert-only editor descriptions, each adding one new row at a time. The club
 * description copies the first eight fields of DescrizioneSocieta and reshapes their case, help
 * and layout. The category description defines its four fields directly. Each carries only its own
 * completeness checks, and none of them is flagged soloInModifica.
 */
#include "masterdata/InserimentiRapidi.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/EditoriAnagrafici.h"

namespace brelta {

namespace {

// True only for text that is present but short after trimming: incompleto("123", 5) is true, and
// incompleto("  ", 5) is false because blanks count as empty.
bool incompleto(const QString& testo, int lunghezza)
{
    const QString t = testo.trimmed();
    return !t.isEmpty() && t.size() < lunghezza;
}

} // namespace

DescrizioneEditor DescrizioneInsSocieta()
{
    // The clubs editor's fields, the first eight, with the quick insert's own rules.
    const DescrizioneEditor societa = DescrizioneSocieta();
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("InsSocieta");
    d.tabella = QStringLiteral("Societa");
    d.descrizioneDato = QStringLiteral("lla SOCIETA'");
    d.titolo = QStringLiteral("Gestione de") + QStringLiteral("lle SOCIETA'");
    d.soloInserimento = true;
    // Fields 0..7 of the clubs editor: code, name, address, postcode, town, province, contact and
    // the first e-mail.
    d.campi = societa.campi.mid(0, 8);
    for (int c = 0; c < d.campi.size(); ++c) {
        CampoTabella& campo = d.campi[c];
        // Only field 7, the e-mail, keeps mixed case. Help positions are dropped and columns are
        // capped at 2, so the e-mail's column 10 becomes 2 before the next lines move it to row 4,
        // column 0.
        campo.maiuscolo = c != 7;
        campo.posizioneAiuto = 0;
        campo.colonna = qMin(campo.colonna, 2);
    }
    d.campi[7].riga = 4;
    d.campi[7].colonna = 0;
    d.campi[1].abilitato = false;
    d.caselle = 8;
    d.regola = RegolaChiave::NumeroDelDatabase;
    d.chiave = {1};
    d.caratteriChiave = false;
    // Entry starts at box 2 and skips the code, which the database numbers.
    d.primaCasella = 2;
    d.ultimaCasella = 8;
    d.casellaRicercaChiave = 0;
    d.controlli = {
        {4, [](const ControlloreEditor& c) { return incompleto(c.valore(4), 5); },
         [](const ControlloreEditor&) { return QStringLiteral("CAP incompleto"); }, false},
        {6, [](const ControlloreEditor& c) { return incompleto(c.valore(6), 2); },
         [](const ControlloreEditor&) { return QStringLiteral("Provincia incompleta"); }, false},
    };
    return d;
}

DescrizioneEditor DescrizioneInsCateg()
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("InsCateg");
    d.tabella = QStringLiteral("Categoria");
    d.descrizioneDato = QStringLiteral("lla CATEGORIA");
    d.titolo = QStringLiteral("Inserimento de") + QStringLiteral("lle CATEGORIE");
    d.soloInserimento = true;

    CampoTabella codice;
    codice.nome = QStringLiteral("CatCodice");
    codice.etichetta = QStringLiteral("Codice");
    codice.larghezzaMassima = 3;
    codice.maiuscolo = true;
    // The code is disabled, so the user fills only the description.
    codice.abilitato = false;
    codice.riga = 0;
    CampoTabella descrizione;
    descrizione.nome = QStringLiteral("CatDescrizione");
    descrizione.etichetta = QStringLiteral("Descrizione");
    // No more than the field holds.
    descrizione.larghezzaMassima = 11;
    descrizione.maiuscolo = true;
    descrizione.riga = 1;
    CampoTabella giovaneVecchio;
    giovaneVecchio.nome = QStringLiteral("CatGiovaneVecchio");
    giovaneVecchio.visibile = false;
    CampoTabella colore;
    colore.nome = QStringLiteral("CatColore");
    colore.valore = TipoValore::Intero;
    colore.visibile = false;
    d.campi = {codice, descrizione, giovaneVecchio, colore};
    d.caselle = 2;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = false;
    d.primaCasella = 1;
    d.ultimaCasella = 2;
    d.casellaRicercaChiave = 0;
    // Fails when a code is present but the description is empty.
    d.controlli = {{2,
                    [](const ControlloreEditor& c) {
                        return !ControlloreEditor::vuoto(c.valore(1)) && ControlloreEditor::vuoto(c.valore(2));
                    },
                    [](const ControlloreEditor&) { return QStringLiteral("Indicare la DESCRIZIONE della CATEGORIA"); },
                    false}};
    return d;
}

} // namespace brelta
