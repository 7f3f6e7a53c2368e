#include "masterdata/InserimentiRapidi.h"
#include "masterdata/ControlloreEditor.h"
#include "masterdata/EditoriAnagrafici.h"

namespace brelta {

namespace {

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
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("InsSocieta"), QStringLiteral("Societa"), QStringLiteral("lla SOCIETA'"),
                           QStringLiteral("Gestione de") + QStringLiteral("lle SOCIETA'"));
    d.soloInserimento = true;
    d.campi = societa.campi.mid(0, 8);
    for (int c = 0; c < d.campi.size(); ++c) {
        CampoTabella& campo = d.campi[c];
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
    d.primaCasella = 2;
    d.ultimaCasella = 8;
    d.casellaRicercaChiave = 0;
    d.controlli = {
        ControlloConMessaggio(4, [](const ControlloreEditor& c) { return incompleto(c.valore(4), 5); },
                              QStringLiteral("CAP incompleto")),
        ControlloConMessaggio(6, [](const ControlloreEditor& c) { return incompleto(c.valore(6), 2); },
                              QStringLiteral("Provincia incompleta")),
    };
    return d;
}

DescrizioneEditor DescrizioneInsCateg()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("InsCateg"), QStringLiteral("Categoria"), QStringLiteral("lla CATEGORIA"),
                           QStringLiteral("Inserimento de") + QStringLiteral("lle CATEGORIE"));
    d.soloInserimento = true;

    CampoTabella codice = CampoConCasella(QStringLiteral("CatCodice"), QStringLiteral("Codice"), 3, true, QString(), 0);
    codice.abilitato = false;
    // No more than the field holds.
    const CampoTabella descrizione = CampoConCasella(QStringLiteral("CatDescrizione"), QStringLiteral("Descrizione"),
                                                     11, true, QString(), 0, 1);
    const CampoTabella giovaneVecchio = CampoSenzaCasella(QStringLiteral("CatGiovaneVecchio"), TipoValore::Testo);
    const CampoTabella colore = CampoSenzaCasella(QStringLiteral("CatColore"), TipoValore::Intero);
    d.campi = {codice, descrizione, giovaneVecchio, colore};
    d.caselle = 2;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = false;
    d.primaCasella = 1;
    d.ultimaCasella = 2;
    d.casellaRicercaChiave = 0;
    d.controlli = {ControlliPredefiniti(d).at(1)};
    return d;
}

} // namespace brelta
