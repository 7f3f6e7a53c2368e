/*
 * Builds the editor descriptions for the specialties, clubs and judges tables. Each function fills
 * one DescrizioneEditor with the form and table names, titles, minimum size, fields in box order,
 * key rule, list search and the checks run on the boxes. The local helpers only prefill
 * CampoTabella and ControlloCasella values, and each description then adjusts the fields it
 * returns. Specialita takes its checks from ControlliPredefiniti once its fields and key are set;
 * clubs and judges list their own.
 */
#include "masterdata/EditoriAnagrafici.h"
#include "foundations/Archivi.h"
#include "masterdata/ControlloreEditor.h"

namespace brelta {

namespace {

// Fills a field that has a box: its label, typing limit, upper-case flag, list header, column
// width, and its row and column in the box grid. Every other member keeps the CampoTabella
// default.
CampoTabella casella(const QString& nome, const QString& etichetta, int lunghezza, bool maiuscolo,
                     const QString& intestazione, int larghezzaColonna, int riga, int colonna = 0)
{
    CampoTabella c;
    c.nome = nome;
    c.etichetta = etichetta;
    c.larghezzaMassima = lunghezza;
    c.maiuscolo = maiuscolo;
    c.intestazione = intestazione;
    c.larghezzaColonna = larghezzaColonna;
    c.riga = riga;
    c.colonna = colonna;
    return c;
}

// A field that stays with the row but gets no box: only its name and value type are set, and
// visibile is false.
CampoTabella campoNascosto(const QString& nome, TipoValore valore)
{
    CampoTabella c;
    c.nome = nome;
    c.valore = valore;
    c.visibile = false;
    return c;
}

// Wraps a fixed message into the message callback that ControlloCasella takes. The fallisce test
// returns true when the box's value must be refused.
ControlloCasella controllo(int numero, std::function<bool(const ControlloreEditor&)> fallisce, const QString& messaggio,
                           bool soloInModifica)
{
    return {numero, std::move(fallisce), [messaggio](const ControlloreEditor&) { return messaggio; }, soloInModifica};
}

} // namespace

DescrizioneEditor DescrizioneSpecialita()
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("GtbSpecial");
    d.tabella = QStringLiteral("Specialita");
    d.descrizioneDato = QStringLiteral("lla SPECIALITA'");
    d.titolo = QStringLiteral("GESTIONE DELLE SPECIALITA'");
    d.larghezzaMinima = 7500;
    d.altezzaMinima = 4800;

    CampoTabella codice = casella(QStringLiteral("SpeCodice"), QStringLiteral("Codice"), 3, true,
                                  QStringLiteral("COD"), 505, 0);
    codice.larghezzaCasella = 525;
    codice.allineamento = Allineamento::SinistraCentro;
    CampoTabella nome = casella(QStringLiteral("SpeDescrizione"), QStringLiteral("Descrizione"), 25, true,
                                QStringLiteral("DESCRIZIONE"), 3135, 1);
    nome.larghezzaCasella = 3135;
    // The colour goes with the row without a box; colore marks it as the colour field.
    CampoTabella colore = campoNascosto(QStringLiteral("SpeColore"), TipoValore::Intero);
    colore.colore = true;
    d.campi = {codice, nome, colore};
    // Two boxes, for the code and the name. The colour field follows them in campi with no box.
    d.caselle = 2;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = true;
    d.ricerca = RicercaElenco::SullaColonnaOrdine;
    d.colonnaOrdine = 1;
    // Called last because it is given the finished description d, with its fields and key already
    // in place.
    d.controlli = ControlliPredefiniti(d);
    return d;
}

DescrizioneEditor DescrizioneSocieta()
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("GtbSocieta");
    d.tabella = QStringLiteral("Societa");
    d.descrizioneDato = QStringLiteral("lla SOCIETA'");
    d.titolo = QStringLiteral("GESTIONE DELLE SOCIETA'");
    d.larghezzaMinima = 12480;
    d.altezzaMinima = 4800;

    // The code keeps a list column but no usable box: it is hidden, disabled, never written and
    // not searched, because under RegolaChiave::NumeroDelDatabase the database numbers each club.
    CampoTabella codice = casella(QStringLiteral("SocCodice"), QString(), 4, true, QStringLiteral("COD."), 595, 0);
    codice.valore = TipoValore::Intero;
    codice.tipo = TipoCampo::Cifre;
    codice.larghezzaCasella = 615;
    codice.visibile = false;
    codice.abilitato = false;
    codice.scritto = false;
    codice.ricercabile = false;
    codice.allineamento = Allineamento::SinistraCentro;
    // In the list, the code is shown through TestoCodiceQuattroCifre rather than as its raw
    // number.
    codice.testoElenco = TestoCodiceQuattroCifre;

    // Works like casella, but makes the box as wide as its list column.
    auto larga = [](const QString& nome, const QString& etichetta, int lunghezza, bool maiuscolo,
                    const QString& intestazione, int larghezza, int riga, int colonna = 0) {
        CampoTabella c = casella(nome, etichetta, lunghezza, maiuscolo, intestazione, larghezza, riga, colonna);
        c.larghezzaCasella = larghezza;
        return c;
    };
    CampoTabella cap = larga(QStringLiteral("SocCap"), QStringLiteral("Cap-Loc-Prov."), 5, true,
                             QStringLiteral("CAP"), 735, 2, 0);
    cap.tipo = TipoCampo::Cifre;
    cap.allineamento = Allineamento::CentroCentro;
    CampoTabella provincia = larga(QStringLiteral("SocProvincia"), QString(), 2, true, QStringLiteral("PV"), 400, 2, 2);
    provincia.allineamento = Allineamento::CentroCentro;
    CampoTabella riferimento = larga(QStringLiteral("SocRiferimento"), QStringLiteral("Riferimento"), 35, true,
                                     QStringLiteral("RIFERIMENTO"), 4380, 3);
    riferimento.allineamento = Allineamento::SinistraCentro;
    // SocEmail1..3 take rows 0..2 of grid column 10. Only the first one carries the "E-Mail"
    // label, and all three share help position 7450.
    auto email = [&](int n) {
        CampoTabella c = larga(QStringLiteral("SocEmail%1").arg(n), n == 1 ? QStringLiteral("E-Mail") : QString(), 35,
                               false, QStringLiteral("INDIRIZZO EMAIL %1").arg(n), 4380, n - 1, 10);
        c.posizioneAiuto = 7450;
        return c;
    };
    d.campi = {codice,
               larga(QStringLiteral("SocDescrizione"), QStringLiteral("Rag. Sociale"), 35, true,
                     QStringLiteral("RAGIONE SOCIALE"), 4380, 0),
               larga(QStringLiteral("SocIndirizzo"), QStringLiteral("Indirizzo"), 35, true,
                     QStringLiteral("INDIRIZZO"), 4380, 1),
               cap,
               larga(QStringLiteral("SocLocalita"), QString(), 35, true, QStringLiteral("LOCALITA'"), 4380, 2, 1),
               provincia,
               riferimento,
               email(1),
               email(2),
               email(3),
               larga(QStringLiteral("SocSigla"), QStringLiteral("Sigla per Importazioni"), 25, false,
                     QStringLiteral("SIGLA"), 3165, 4)};
    // Eleven boxes, the hidden code included. Entry runs from box 2, the business name, to box 11,
    // the import abbreviation.
    d.caselle = 11;
    d.regola = RegolaChiave::NumeroDelDatabase;
    d.chiave = {1};
    d.caratteriChiave = false;
    d.ricerca = RicercaElenco::SuTutteLeCaselle;
    d.colonnaOrdine = 1;
    d.primaCasella = 2;
    d.ultimaCasella = 11;
    d.casellaDopoChiave = 3;
    d.casellaRicercaChiave = 0;
    // Copied once so the messages read, for example, "Indicare la RAGIONE SOCIALE de" + "lla
    // SOCIETA'" = "... della SOCIETA'".
    const QString dato = d.descrizioneDato;
    // Only the name check refuses an empty box. All three checks are flagged soloInModifica.
    d.controlli = {
        controllo(2, [](const ControlloreEditor& c) { return ControlloreEditor::vuoto(c.valore(2)); },
                  QStringLiteral("Indicare la RAGIONE SOCIALE de") + dato, true),
        controllo(4,
                  [](const ControlloreEditor& c) {
                      // A postcode that is given must keep five characters after trimming: "123"
                      // fails, while "" and "12345" pass.
                      const QString t = c.valore(4).trimmed();
                      return !t.isEmpty() && t.size() < 5;
                  },
                  QStringLiteral("CAP incompleto"), true),
        controllo(6,
                  [](const ControlloreEditor& c) {
                      // The same rule for the province at two characters: "A" fails, while "AB"
                      // and "" pass.
                      const QString t = c.valore(6).trimmed();
                      return !t.isEmpty() && t.size() < 2;
                  },
                  QStringLiteral("Provincia incompleta"), true),
    };
    return d;
}

DescrizioneEditor DescrizioneGiudici()
{
    DescrizioneEditor d;
    d.nomeForm = QStringLiteral("GtbGiudici");
    d.tabella = QStringLiteral("Giudice");
    d.descrizioneDato = QStringLiteral("l GIUDICE");
    d.titolo = QStringLiteral("GESTIONE DEI GIUDICI");
    d.larghezzaMinima = 7890;
    d.altezzaMinima = 4800;

    // Hidden and never written. casellaCodice points the controller at this field, while the name,
    // field 2, is the key.
    CampoTabella codice = campoNascosto(QStringLiteral("GiuCodice"), TipoValore::Intero);
    codice.scritto = false;
    CampoTabella nome = casella(QStringLiteral("GiuDescrizione"), QStringLiteral("Nominativo"), 23, true,
                                QStringLiteral("NOMINATIVO"), 3000, 0);
    nome.larghezzaCasella = 3000;
    CampoTabella note = casella(QStringLiteral("GiuNote"), QStringLiteral("Note"), 50, true, QStringLiteral("NOTE"),
                                6150, 1);
    note.larghezzaCasella = 6150;
    CampoTabella riserva = campoNascosto(QStringLiteral("GiuRiserva"), TipoValore::Testo);
    riserva.larghezzaMassima = 3;
    riserva.maiuscolo = true;
    // A hidden club code that still has a "SOCIETA'" list column. testoElenco turns the stored
    // number into a club description through the DescrizioneSocieta overload that takes a code,
    // with 0 passed as NumeroCome's fallback.
    CampoTabella societa = campoNascosto(QStringLiteral("GiuSocieta"), TipoValore::Intero);
    societa.intestazione = QStringLiteral("SOCIETA'");
    societa.larghezzaColonna = 4380;
    societa.testoElenco = [](const QVariant& v) {
        return DescrizioneSocieta(NumeroCome<qint32>(ValoreCampo(v), 0));
    };
    d.campi = {codice, nome, note, riserva, societa};
    d.caselle = 4;
    d.regola = RegolaChiave::CampoIdentificativo;
    d.chiave = {2};
    d.casellaCodice = 1;
    d.caratteriChiave = false;
    d.ricerca = RicercaElenco::SullaColonnaOrdine;
    d.colonnaOrdine = 1;
    d.primaCasella = 1;
    d.ultimaCasella = 4;
    d.casellaDopoChiave = 3;
    d.casellaRicercaChiave = 2;
    const QString dato = d.descrizioneDato;
    // Not flagged soloInModifica. For example, with a code in field 1 and the name cleared,
    // leaving box 2 in list mode shows "Indicare il NOMINATIVO del GIUDICE".
    d.controlli = {controllo(2,
                             [](const ControlloreEditor& c) {
                                 // The name box can be left only in list mode; "&CONFERMA" has its own message.
                                 return c.modo() == ControlloreEditor::Elenco && ControlloreEditor::vuoto(c.valore(2))
                                        && !ControlloreEditor::vuoto(c.valore(1));
                             },
                             QStringLiteral("Indicare il NOMINATIVO de") + dato, false)};
    // Runs at confirmation in any mode. An empty QString means no objection; otherwise the text is
    // the message shown.
    d.controlloConferma = [dato](const ControlloreEditor& c) {
        return ControlloreEditor::vuoto(c.valore(2)) ? QStringLiteral("Indicare il Nominativo de") + dato : QString();
    };
    return d;
}

} // namespace brelta
