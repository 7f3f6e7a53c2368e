/*
 * Handles the reception of the clubs' returned workbooks for the active competition. apri reads
 * the season and prepares the folders. CaricaElencoModuli lists each club's row of the modules
 * table joined to Societa and looks up its file on disk. Importa runs ImportazioneModulo on every
 * marked row, then rebuilds the score table. File lookups use cartelle_, a cache of directory
 * listings filled through vista_ and cleared before each listing or single lookup, so one listing
 * reads each folder once. Most methods do nothing until apri has succeeded and aperta holds.
 */
#include "exchange/RicezioneModuli.h"

#include "exchange/ImportazioneModulo.h"
#include "exchange/NomiModuli.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"
#include "shell/ServiziSottosistemi.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace brelta {

namespace {

qint32 garaAttiva()
{
    // A code of 0 means no active competition, and the counting and listing methods then return
    // empty.
    return Proc().GaraAttiva.BasCodice;
}

// A text field as the list shows it: blank or missing is one blank.
QString testo(const QString& t)
{
    return TestoCampo(ValoreCampo(t), QString());
}

QString numero(int n)
{
    // Zero or negative counts show as blank, not as "0".
    return n >= 1 ? QString::number(n) : QString();
}

QString testoCampo(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// A path split into its folder and its file name.
std::pair<QString, QString> divisa(const QString& percorso)
{
    // The split uses "/" only. A path without one gives i = -1, so the folder is "" and the name
    // is the whole path.
    const qsizetype i = percorso.lastIndexOf(u'/');
    return {percorso.left(i + 1), percorso.mid(i + 1)};
}

} // namespace

QStringList RigaRicezione::celle() const
{
    QStringList c;
    // Every column starts as an empty cell, so the list always holds ColonneRicevuti entries and
    // columns not set below stay blank.
    for (int i = 0; i < ColonneRicevuti; ++i)
        c << QString();
    // Club 34 shows as "0034".
    c[RicColCodice] = QStringLiteral("%1").arg(societa, 4, 10, QLatin1Char('0'));
    c[RicColSocieta] = testo(nome);
    c[RicColInviato] = TestoDataModulo(dataInvio);
    c[RicColRicevi] = testo(ricevi);
    c[RicColRicevuto] = TestoDataModulo(dataRicez);
    c[RicColNuovi] = numero(nuovi);
    c[RicColNoti] = numero(noti);
    c[RicColErrati] = numero(errati);
    c[RicColFile] = file.isEmpty() ? QString() : QStringLiteral("S");
    c[RicColErrori] = testo(errori);
    c[RicColSigla] = testo(sigla);
    return c;
}

QList<ColoreCelle> RigaRicezione::colori() const
{
    QList<ColoreCelle> c;
    // Each entry is an inclusive column range with its colour, appended in this order. A received
    // and marked row gets the received range over Società–Errati, then the marked range over
    // Società–Ricevi.
    if (dataRicez > 0)
        c.append({RicColSocieta, RicColErrati, ColoreRicRicevuto});
    if (marcata())
        c.append({RicColSocieta, RicColRicevi, ColoreRicMarcato});
    if (!file.isEmpty())
        c.append({RicColFile, RicColFile, ColoreRicTrovato});
    if (!errori.trimmed().isEmpty())
        c.append({RicColErrori, RicColErrori, ColoreRicErrori});
    return c;
}

void OrdinaRighe(QList<RigaRicezione>& righe, int colonna, bool decrescente)
{
    // The value a column orders by: a number, or a text compared with its letter case.
    const auto chiave = [colonna](const RigaRicezione& r) -> std::pair<double, QString> {
        switch (colonna) {
        case RicColCodice: return {double(r.societa), {}};
        // Text columns carry number 0 so only their text decides, and numeric columns carry an
        // empty text.
        case RicColSocieta: return {0, r.nome};
        case RicColInviato: return {r.dataInvio, {}};
        case RicColRicevi: return {0, r.ricevi.trimmed()};
        case RicColRicevuto: return {r.dataRicez, {}};
        case RicColNuovi: return {double(r.nuovi), {}};
        case RicColNoti: return {double(r.noti), {}};
        case RicColErrati: return {double(r.errati), {}};
        case RicColFile: return {0, r.file.isEmpty() ? QString() : QStringLiteral("S")};
        case RicColErrori: return {0, r.errori.trimmed()};
        case RicColSigla: return {0, r.sigla};
        default: return {0, {}};
        }
    };
    // stable_sort keeps rows with equal keys in their previous order, so sorting by one column
    // after another keeps the earlier order within ties.
    std::stable_sort(righe.begin(), righe.end(), [&](const RigaRicezione& a, const RigaRicezione& b) {
        const auto ka = chiave(a);
        const auto kb = chiave(b);
        const int c = ka.first != kb.first ? (ka.first < kb.first ? -1 : 1) : ka.second.compare(kb.second);
        // Flipping the test rather than the comparison keeps equal keys false in both directions,
        // as the strict ordering requires.
        return decrescente ? c > 0 : c < 0;
    });
}

QStringList FileDellaCartella(const QString& cartella)
{
    // Only file names are returned, sorted by name, with hidden files included.
    return QDir(cartella).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

RicezioneModuli::RicezioneModuli(VistaCartella vista) : vista_(std::move(vista))
{
    // An empty view falls back to the real directory listing; a caller can pass its own listing in
    // its place.
    if (!vista_)
        vista_ = FileDellaCartella;
}

bool RicezioneModuli::apri()
{
    // The season year fixes the received folder's name for every later lookup and import.
    anno_ = Proc().GaraAttiva.BasAnno;
    cartellaRicevuti_ = CartellaRicevuti(Proc().CartellaIscrizioni, anno_);
    righeTotali_ = 0;
    cartelle_.clear();
    // If invio_ cannot open, nothing is created and the state stays unusable.
    if (!invio_.apri())
        return false;
    CreaCartella(Proc().CartellaIscrizioni);
    CreaCartella(cartellaRicevuti_);
    controlli_.CaricaLivelli();
    return true;
}

int RicezioneModuli::ControllaFileRicevuti()
{
    righeTotali_ = 0;
    if (!aperta() || garaAttiva() == 0)
        return righeTotali_;
    // Clubs missing from the table are added before counting, so the count includes them.
    invio_.InserisciSocietaMancanti();
    Recordset rs(NomeConnessioneCondivisa());
    if (rs.Open(QStringLiteral("SELECT COUNT(*) FROM ") + IdentificatoreSql(tabella()) + QStringLiteral(" WHERE ModGara = ?"),
                {garaAttiva()}))
        righeTotali_ = rs.Campo(0).toInt();
    return righeTotali_;
}

void RicezioneModuli::rileggiCartelle()
{
    cartelle_.clear();
}

QString RicezioneModuli::cerca(qint32 societa, const QString& sigla)
{
    if (societa <= 0)
        return {};
    const QStringList candidati
        = CandidatiModuloRicevuto(Proc().CartellaIscrizioni, anno_, sigla, RadiceModulo(garaAttiva(), societa));
    for (const QString& c : candidati) {
        const auto [cartella, nome] = divisa(c);
        // Each folder is listed once for as long as the cache lives, so eight candidates in two
        // folders cost only two listings.
        auto it = cartelle_.find(cartella);
        if (it == cartelle_.end())
            it = cartelle_.insert(cartella, vista_(cartella));
        // The exact name first, then the same name in another letter case.
        if (it->contains(nome))
            return cartella + nome;
        // The case-insensitive fallback returns the name as it appears on disk, so candidate
        // "ABC.xls" can return "abc.XLS".
        for (const QString& f : std::as_const(*it))
            if (f.compare(nome, Qt::CaseInsensitive) == 0)
                return cartella + f;
    }
    return {};
}

QString RicezioneModuli::CercaFileModulo(qint32 societa)
{
    if (societa <= 0)
        return {};
    // Clearing the cache lets a single lookup see files added since the last listing.
    rileggiCartelle();
    // When the club cannot be loaded, the sigla is empty and only the sent names are tried.
    const QString sigla = CaricaSocietaCorrente(societa) ? Proc().SocietaCorrente.SocSigla : QString();
    return cerca(societa, sigla);
}

QList<RigaRicezione> RicezioneModuli::CaricaElencoModuli(const FiltroRicezione& filtro)
{
    QList<RigaRicezione> righe;
    if (!aperta() || garaAttiva() == 0)
        return righe;
    const QString t = IdentificatoreSql(tabella());
    QString sql = QStringLiteral("SELECT m.ModSocieta, m.ModSocDescr, m.ModDataInvio, m.ModRicevi, m.ModDataRicez, "
                                 "m.ModAtlNew, m.ModAtlOld, m.ModAtlErr, m.ModErrori, m.ModSocSigla, s.SocSigla FROM ")
                  + t + QStringLiteral(" AS m LEFT JOIN Societa AS s ON s.SocCodice = m.ModSocieta WHERE m.ModGara = ?");
    QVariantList valori{garaAttiva()};
    if (filtro.societa) {
        sql += QStringLiteral(" AND m.ModSocieta = ?");
        valori << *filtro.societa;
    }
    switch (filtro.vista) {
    case VistaRicevuti::Ricevuti: sql += QStringLiteral(" AND m.ModDataRicez > 0"); break;
    case VistaRicevuti::NonRicevuti: sql += QStringLiteral(" AND COALESCE(m.ModDataRicez, 0) <= 0"); break;
    case VistaRicevuti::DaIscrivere: sql += QStringLiteral(" AND m.ModEsisteFile = 'S'"); break;
    case VistaRicevuti::Tutti: break;
    }
    // colonnaOrdine counts grid columns from 0 and the fields are offset by one, clamped to
    // 1..size-1. Column 0 orders by field 1, and a column out of range orders by the first or last
    // field.
    const int campo = qBound(1, filtro.colonnaOrdine + 1, int(CampiModuli().size()) - 1);
    const QString verso = filtro.decrescente ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    sql += QStringLiteral(" ORDER BY m.") + CampiModuli()[campo] + verso;
    // Past the Società column the name breaks ties, and the club code always comes last, so every
    // row has a fixed place.
    if (filtro.colonnaOrdine > RicColSocieta)
        sql += QStringLiteral(", m.ModSocDescr");
    sql += QStringLiteral(", m.ModSocieta");
    Recordset rs(NomeConnessioneCondivisa());
    if (!rs.Open(sql, valori)) {
        // Only the errors that ErroreDaMostrare accepts are shown; the list then comes back empty.
        for (const ErroreDb& e : rs.Errori())
            if (ErroreDaMostrare(e.numero))
                MostraErroreDb(e);
        return righe;
    }
    rileggiCartelle();
    // Every row's found flag in one transaction: one write to the disk, not one a club.
    Transazione transazione;
    for (const QVariantList& r : rs.Righe()) {
        RigaRicezione m;
        m.societa = r[0].toInt();
        m.nome = testoCampo(r[1]);
        m.dataInvio = r[2].toDouble();
        m.ricevi = testoCampo(r[3]);
        m.dataRicez = r[4].toDouble();
        m.nuovi = r[5].toInt();
        m.noti = r[6].toInt();
        m.errati = r[7].toInt();
        m.errori = testoCampo(r[8]);
        m.sigla = testoCampo(r[9]);
        // The file lookup uses s.SocSigla from Societa (r[10]); ModSocSigla (r[9]) only fills the
        // displayed column.
        m.file = cerca(m.societa, testoCampo(r[10]));
        // The flag is "S" when the file is found and " " otherwise, and the DaIscrivere filter
        // reads it.
        AggiornaEsisteFile(m.societa, m.file.isEmpty() ? QStringLiteral(" ") : QStringLiteral("S"));
        righe.append(m);
    }
    // The commit is attempted only when the transaction began.
    if (transazione.Attiva())
        transazione.Conferma();
    return righe;
}

bool RicezioneModuli::AggiornaRicevi(qint32 societa, const QString& valore) const
{
    if (!aperta())
        return false;
    return EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella())
                         + QStringLiteral(" SET ModRicevi = ? WHERE ModGara = ? AND ModSocieta = ?"),
                     {valore, garaAttiva(), societa});
}

bool RicezioneModuli::AggiornaEsisteFile(qint32 societa, const QString& valore) const
{
    if (!aperta())
        return false;
    return EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella())
                         + QStringLiteral(" SET ModEsisteFile = ? WHERE ModGara = ? AND ModSocieta = ?"),
                     {valore, garaAttiva(), societa});
}

QString RicezioneModuli::CopiaModuloScelto(qint32 societa, const QString& scelto)
{
    // The suffix is lower-cased, so "X.XLSX" is accepted and the copy is named with ".xlsx".
    const QString estensione = QFileInfo(scelto).suffix().toLower();
    if (estensione != u"xls" && estensione != u"xlsx") {
        MsgBox(QStringLiteral("Il file scelto non è una cartella di lavoro Excel (.xls, .xlsx)\n") + scelto,
               Pulsanti::Ok, Icona::Esclamazione, QStringLiteral("FILE NON VALIDO"));
        return {};
    }
    // The sent name loses its last extension and takes the chosen one, so stem "0012_0034" with an
    // .xls file gives "Iscrizioni_0012_0034.xls". That path is among the candidates that
    // CercaFileModulo tests after the sigla names.
    const QString copia = ImpostaSeparatoreFinale(Proc().CartellaIscrizioni, true)
                          + NomeModuloInviato(RadiceModulo(garaAttiva(), societa)).section(u'.', 0, -2)
                          + u'.' + estensione;
    // When the chosen file already is the copy, nothing is copied and the path is returned as it
    // stands.
    if (StessoFile(scelto, copia))
        return copia;
    // The question defaults to No (button 2), so only an explicit Yes overwrites an existing copy.
    if (QFileInfo::exists(copia)
        && MsgBox(QStringLiteral("Il file\n") + copia + QStringLiteral("\nesiste già: lo sostituisco con\n") + scelto
                      + QStringLiteral(" ?"),
                  Pulsanti::SiNo, Icona::Domanda, QStringLiteral("FILE ESISTENTE"), 2)
               != Risposta::Si)
        return {};
    CreaCartella(Proc().CartellaIscrizioni);
    if (!CopiaFile(scelto, copia, true)) {
        MsgBox(QStringLiteral("Copia del file non riuscita:\n") + scelto + QStringLiteral("\n") + copia, Pulsanti::Ok,
               Icona::Critica);
        return {};
    }
    return copia;
}

EsitoRicezione RicezioneModuli::Importa(const RichiestaImportazione& richiesta)
{
    EsitoRicezione esito;
    esito.parametro = richiesta.parametro;
    if (!Proc().DatabaseAperto)
        return esito;
    // Each distinct message is kept once, in the order first met.
    const auto errore = [&esito](const QString& testo) {
        if (!esito.errori.contains(testo))
            esito.errori << testo;
    };
    for (const RigaRicezione& riga : richiesta.righe) {
        // aperta is checked again for each row, and unmarked rows are skipped.
        if (!aperta() || !riga.marcata())
            continue;
        // Each row's lookup re-lists the folders, so a copy placed just before the run is found.
        const QString file = CercaFileModulo(riga.societa);
        if (file.isEmpty()) {
            MsgBox(QStringLiteral("Il file da Importare non esiste"));
            continue;
        }
        ContestoImportazione ctx;
        ctx.CodiceSocieta = riga.societa;
        ctx.FileModulo = file;
        ctx.NomeSocieta = riga.nome;
        ctx.SocietaScelta = richiesta.societaScelta;
        ctx.CartellaRicevuti = cartellaRicevuti_;
        ctx.TabellaModuli = tabella();
        // The layout that one import settles on is read back below and handed to the next club's
        // import.
        ctx.ParametroCorrente = esito.parametro;
        ctx.SelSheet = richiesta.selSheet;
        const qint32 societa = riga.societa;
        // societa is captured by value and richiesta by reference; richiesta stays alive for the
        // whole loop.
        ctx.SegnaErroreGriglia = [&richiesta, societa] {
            if (richiesta.segnaErrore)
                richiesta.segnaErrore(societa);
        };
        ImportazioneModulo importazione(ctx, controlli_);
        importazione.ImportaModulo();
        if (!importazione.ErroreLibreria.isEmpty()) {
            // The program cannot read the workbook, which is not at fault: its row and mark stay
            // as they were for another try, and the reason is shown once at the end of the run.
            errore(importazione.ErroreLibreria);
            continue;
        }
        // The count includes a workbook whose opening failed below; only a library error skips it.
        ++esito.importati;
        esito.parametro = ctx.ParametroCorrente;
        if (!importazione.ErroreApertura.isEmpty()) {
            // A workbook that cannot be read: the club's row says so, the mark stays for
            // another try, and the reason is shown at the end of the run.
            EseguiSql(QStringLiteral("UPDATE ") + IdentificatoreSql(tabella())
                          + QStringLiteral(" SET ModErrori = 'E' WHERE ModGara = ? AND ModSocieta = ?"),
                      {garaAttiva(), societa});
            if (richiesta.segnaErrore)
                richiesta.segnaErrore(societa);
            errore(QString::number(ErroreInatteso) + QStringLiteral(" - ") + QFileInfo(file).fileName()
                   + QStringLiteral(": ") + importazione.ErroreApertura);
        }
        // An interruption stops the remaining rows, but the score table below is still rebuilt.
        if (importazione.ImportazioneInterrotta) {
            esito.interrotta = true;
            break;
        }
    }
    // Always rebuilt: a bad workbook does not cost the other clubs their score rows.
    GeneraTabPunteggi();
    return esito;
}

} // namespace brelta
