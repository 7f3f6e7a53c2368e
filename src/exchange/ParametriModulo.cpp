/*
 * Keeps named column layouts in xImpIscrizioni through a single ControlloreEditor built from a
 * field description. Loading, key lookup and storing all work through that editor's numbered
 * values: 1 is the name, 2 to 10 are the nine column numbers, and 11 is the sheet. The editor's
 * values persist between calls, so every operation clears or overwrites them before it uses them.
 * The name of the layout in use lives in the settings, and DaTesti and Testi convert between a
 * layout and the panel's texts.
 */
#include "exchange/ParametriModulo.h"

#include "foundations/Database.h"
#include "foundations/Impostazioni.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"
#include "foundations/Valori.h"

namespace brelta {

namespace {

const QString tabella = QStringLiteral("xImpIscrizioni");

// The fields in table order: the name, the nine numbers, the sheet.
DescrizioneEditor descrizione()
{
    DescrizioneEditor d = NuovaDescrizione(QStringLiteral("pctParam"), tabella, QStringLiteral("l Tipo"),
                                           QStringLiteral("IMPORTAZIONE DA EXCEL"));
    // Field 1, the name, is the only field given with a box; the chiave set below makes it the
    // key.
    d.campi << CampoConCasella(QStringLiteral("IxCodice"), QStringLiteral(" Tipo"), 0, true, QString(), 0);
    for (const char* n : {"IxPrimaRiga", "IxColErr", "IxSquadra", "IxTessera", "IxSocieta", "IxNome", "IxCategoria",
                          "IxDataNasc", "IxLivello"})
        d.campi << CampoSenzaCasella(QString::fromLatin1(n), TipoValore::Intero);
    d.campi << CampoSenzaCasella(QStringLiteral("IxFoglio"), TipoValore::Testo);
    // The box count is set to the full field count, 11: one name, nine numbers and one sheet.
    d.caselle = int(d.campi.size());
    d.chiave = {1};
    d.regola = RegolaChiave::CodiceDigitato;
    d.caratteriChiave = false;
    return d;
}

qint16 numero(const QString& testo)
{
    // The trimmed text is narrowed to qint16 here, then widened back into an int field by DaTesti.
    return NumeroCome<qint16>(ValoreCampo(testo.trimmed()));
}

} // namespace

ParametriModulo::ParametriModulo() : editor_(descrizione()) {}

void ParametriModulo::caricaValori(const ParametroImportazione& p)
{
    // The ten texts from Testi fill positions 2 to 11 in the same order the description declares
    // its fields.
    editor_.impostaValore(1, p.IxCodice.trimmed());
    const QStringList t = Testi(p);
    for (int i = 0; i < t.size(); ++i)
        editor_.impostaValore(i + 2, t.at(i));
}

QStringList ParametriModulo::ElencaParametriModulo()
{
    ErroriPasso errori;
    QStringList nomi;
    const QString sql = QStringLiteral("SELECT IxCodice FROM xImpIscrizioni ORDER BY rowid");
    for (const QVariantList& r : RighePasso(sql, {}, errori))
        nomi << r.value(0).toString();
    // On a read failure the method returns before the empty-table branch, so a failed read never
    // leads to the default being inserted.
    if (!errori.vuoto()) {
        errori.mostra();
        return nomi;
    }
    if (nomi.isEmpty()) {
        ParametroImportazione predefinito;
        predefinito.IxCodice = QString::fromLatin1(NomeParametroPredefinito);
        caricaValori(predefinito);
        // The default name is listed only when the editor actually stored the row.
        if (editor_.memorizza())
            nomi << predefinito.IxCodice;
    }
    return nomi;
}

std::optional<ParametroImportazione> ParametriModulo::leggi(const QString& nome)
{
    if (nome.trimmed().isEmpty())
        return std::nullopt;
    // Clearing first keeps values left over from an earlier call out of this lookup.
    editor_.svuotaValori();
    editor_.impostaValore(1, nome.trimmed());
    // Any result of cercaChiave other than 1 yields nothing.
    if (editor_.cercaChiave() != 1)
        return std::nullopt;
    QStringList numeri;
    // Positions 2 to 10 are read in the same order in which DaTesti assigns the nine fields.
    for (int i = 2; i <= 10; ++i)
        numeri << editor_.valore(i);
    return DaTesti(editor_.valore(1), numeri, editor_.valore(11));
}

ParametriModulo::Esito ParametriModulo::memorizza(const ParametroImportazione& p)
{
    if (p.IxCodice.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Indicare il nome del Tipo"), Pulsanti::Ok, Icona::Critica,
               QStringLiteral("NOME DEL TIPO"));
        return Esito::NomeVuoto;
    }
    if (p.IxFoglio.trimmed().isEmpty()) {
        MsgBox(QStringLiteral("Indicare il nome del Foglio o parte di esso\nInserire '*' per importazione da più fogli"),
               Pulsanti::Ok, Icona::Critica, QStringLiteral("FOGLIO UTILE"));
        return Esito::FoglioVuoto;
    }
    // Clearing before loading makes sure no value from an earlier lookup rides along into the
    // store.
    editor_.svuotaValori();
    caricaValori(p);
    return editor_.memorizza() ? Esito::Memorizzato : Esito::Errore;
}

bool ParametriModulo::elimina(const QString& nome)
{
    if (MsgBox(QStringLiteral("Confermi l'eliminazione del Tipo\n") + nome, Pulsanti::SiNo, Icona::Domanda,
               QStringLiteral("ELIMINA IL TIPO"), 2)
        != Risposta::Si)
        return false;
    editor_.svuotaValori();
    editor_.impostaValore(1, nome.trimmed());
    // Every row carrying that key is deleted, not only the first one found.
    const QList<qint64> righe = editor_.righeConChiave();
    if (righe.isEmpty())
        return false;
    Transazione t;
    ErroriPasso errori;
    bool ok = t.Attiva();
    // Chaining with && stops the deletes at the first failure; the transaction is then rolled back
    // below.
    for (qint64 r : righe)
        ok = ok && EseguiPasso(QStringLiteral("DELETE FROM xImpIscrizioni WHERE rowid = ?"), {r}, errori);
    if (ok)
        ok = t.Conferma();
    if (!ok) {
        t.Annulla();
        const ErroreDb e = PrimoErrore(errori);
        MsgBox(QStringLiteral("ERRORE\n") + QString::number(e.numero) + QStringLiteral(" - ") + e.descrizione);
    }
    return ok;
}

QString ParametriModulo::NomeCorrente()
{
    const QString n = LeggiImpostazione(Impostazioni::IscrizioniParametro).trimmed();
    // A blank or missing setting falls back to the built-in name, so callers always receive a
    // name.
    return n.isEmpty() ? QString::fromLatin1(NomeParametroPredefinito) : n;
}

void ParametriModulo::ImpostaNomeCorrente(const QString& nome)
{
    ScriviImpostazione(Impostazioni::IscrizioniParametro, nome);
}

QString ParametriModulo::ParametroDelProgramma(const QStringList& nomi, const QString& codiceProgramma)
{
    const QString codice = codiceProgramma.trimmed();
    if (codice.isEmpty())
        return {};
    // This is a case-insensitive substring match, and the first name in list order wins: code "ab"
    // matches "LAYOUT_AB".
    for (const QString& n : nomi)
        if (n.contains(codice, Qt::CaseInsensitive))
            return n;
    return {};
}

ParametroImportazione ParametriModulo::DaTesti(const QString& nome, const QStringList& numeri, const QString& foglio)
{
    ParametroImportazione p;
    p.IxCodice = nome.trimmed();
    // The pointer order matches Testi and the description. numeri.value(i) yields an empty string
    // past the end of the list, so a short list leaves the remaining fields as a blank text
    // parses.
    int* campi[] = {&p.IxPrimaRiga, &p.IxColErr, &p.IxSquadra, &p.IxTessera, &p.IxSocieta,
                    &p.IxNome,      &p.IxCategoria, &p.IxDataNasc, &p.IxLivello};
    for (int i = 0; i < 9; ++i)
        *campi[i] = numero(numeri.value(i));
    p.IxFoglio = TestoCampo(ValoreCampo(foglio), QString());
    return p;
}

QStringList ParametriModulo::Testi(const ParametroImportazione& p)
{
    QStringList t;
    for (int n : {p.IxPrimaRiga, p.IxColErr, p.IxSquadra, p.IxTessera, p.IxSocieta, p.IxNome, p.IxCategoria,
                  p.IxDataNasc, p.IxLivello})
        t << QString::number(n);
    t << p.IxFoglio;
    return t;
}

} // namespace brelta
