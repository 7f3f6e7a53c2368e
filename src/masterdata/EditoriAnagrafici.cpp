#include "masterdata/EditoriAnagrafici.h"
#include "foundations/Archivi.h"
#include "masterdata/ControlloreEditor.h"

namespace brelta {


DescrizioneEditor DescrizioneSpecialita()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("GtbSpecial"), QStringLiteral("Specialita"),
                           QStringLiteral("lla SPECIALITA'"), QStringLiteral("GESTIONE DELLE SPECIALITA'"), 7500, 4800);

    CampoTabella codice = CampoConCasella(QStringLiteral("SpeCodice"), QStringLiteral("Codice"), 3, true,
                                  QStringLiteral("COD"), 505, 0);
    codice.larghezzaCasella = 525;
    codice.allineamento = Allineamento::SinistraCentro;
    CampoTabella nome = CampoConCasella(QStringLiteral("SpeDescrizione"), QStringLiteral("Descrizione"), 25, true,
                                QStringLiteral("DESCRIZIONE"), 3135, 1);
    nome.larghezzaCasella = 3135;
    CampoTabella colore = CampoSenzaCasella(QStringLiteral("SpeColore"), TipoValore::Intero);
    colore.colore = true;
    d.campi = {codice, nome, colore};
    d.caselle = 2;
    d.regola = RegolaChiave::CodiceDigitato;
    d.chiave = {1};
    d.caratteriChiave = true;
    d.ricerca = RicercaElenco::SullaColonnaOrdine;
    d.colonnaOrdine = 1;
    d.controlli = ControlliPredefiniti(d);
    return d;
}

DescrizioneEditor DescrizioneSocieta()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("GtbSocieta"), QStringLiteral("Societa"), QStringLiteral("lla SOCIETA'"),
                           QStringLiteral("GESTIONE DELLE SOCIETA'"), 12480, 4800);

    CampoTabella codice
        = CampoConCasella(QStringLiteral("SocCodice"), QString(), 4, true, QStringLiteral("COD."), 595, 0);
    codice.valore = TipoValore::Intero;
    codice.tipo = TipoCampo::Cifre;
    codice.larghezzaCasella = 615;
    codice.visibile = false;
    codice.abilitato = false;
    codice.scritto = false;
    codice.ricercabile = false;
    codice.allineamento = Allineamento::SinistraCentro;
    codice.testoElenco = TestoCodiceQuattroCifre;

    auto larga = [](const QString& nome, const QString& etichetta, int lunghezza, bool maiuscolo,
                    const QString& intestazione, int larghezza, int riga, int colonna = 0) {
        CampoTabella c = CampoConCasella(nome, etichetta, lunghezza, maiuscolo, intestazione, larghezza, riga, colonna);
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
    const QString dato = d.descrizioneDato;
    d.controlli = {
        ControlloConMessaggio(2, [](const ControlloreEditor& c) { return ControlloreEditor::vuoto(c.valore(2)); },
                  QStringLiteral("Indicare la RAGIONE SOCIALE de") + dato, true),
        ControlloConMessaggio(4,
                  [](const ControlloreEditor& c) {
                      const QString t = c.valore(4).trimmed();
                      return !t.isEmpty() && t.size() < 5;
                  },
                  QStringLiteral("CAP incompleto"), true),
        ControlloConMessaggio(6,
                  [](const ControlloreEditor& c) {
                      const QString t = c.valore(6).trimmed();
                      return !t.isEmpty() && t.size() < 2;
                  },
                  QStringLiteral("Provincia incompleta"), true),
    };
    return d;
}

DescrizioneEditor DescrizioneGiudici()
{
    DescrizioneEditor d
        = NuovaDescrizione(QStringLiteral("GtbGiudici"), QStringLiteral("Giudice"), QStringLiteral("l GIUDICE"),
                           QStringLiteral("GESTIONE DEI GIUDICI"), 7890, 4800);

    CampoTabella codice = CampoSenzaCasella(QStringLiteral("GiuCodice"), TipoValore::Intero);
    codice.scritto = false;
    CampoTabella nome = CampoConCasella(QStringLiteral("GiuDescrizione"), QStringLiteral("Nominativo"), 23, true,
                                QStringLiteral("NOMINATIVO"), 3000, 0);
    nome.larghezzaCasella = 3000;
    CampoTabella note
        = CampoConCasella(QStringLiteral("GiuNote"), QStringLiteral("Note"), 50, true, QStringLiteral("NOTE"), 6150, 1);
    note.larghezzaCasella = 6150;
    CampoTabella riserva = CampoSenzaCasella(QStringLiteral("GiuRiserva"), TipoValore::Testo);
    riserva.larghezzaMassima = 3;
    riserva.maiuscolo = true;
    CampoTabella societa = CampoSenzaCasella(QStringLiteral("GiuSocieta"), TipoValore::Intero);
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
    d.controlli = {ControlloConMessaggio(2,
                             [](const ControlloreEditor& c) {
                                 // The name box can be left only in list mode; "&CONFERMA" has its own message.
                                 return c.modo() == ControlloreEditor::Elenco && ControlloreEditor::vuoto(c.valore(2))
                                        && !ControlloreEditor::vuoto(c.valore(1));
                             },
                             QStringLiteral("Indicare il NOMINATIVO de") + dato, false)};
    d.controlloConferma = [dato](const ControlloreEditor& c) {
        return ControlloreEditor::vuoto(c.valore(2)) ? QStringLiteral("Indicare il Nominativo de") + dato : QString();
    };
    return d;
}

} // namespace brelta
