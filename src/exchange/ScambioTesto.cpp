#include "exchange/ScambioTesto.h"

#include "competitions/Atleti.h"
#include "competitions/Tessere.h"
#include "exchange/FileScambio.h"
#include "exchange/MappaturaScambio.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Esportazioni.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Cp1252.h"
#include "foundations/Ini.h"
#include "foundations/Messaggi.h"
#include "foundations/PassiSql.h"
#include "foundations/ScrittureALotti.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"

#include <QFile>
#include <map>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <optional>

namespace brelta {

namespace {

InserimentiRapidiScambio& inserimenti()
{
    static InserimentiRapidiScambio i;
    return i;
}

struct RisposteMantenute {
    bool societa = false;
    bool categoria = false;
};
RisposteMantenute& risposte()
{
    static RisposteMantenute r;
    return r;
}

// The fields of a table in table order, with the kind each converts a piece to.
struct StrutturaTabella {
    QString nome;
    QStringList campi;
    QList<TipoCampoScambio> tipi;

    int indice(const QString& campo) const
    {
        for (int i = 0; i < campi.size(); ++i)
            if (campi[i].compare(campo, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

TipoCampoScambio tipoDichiarato(const QString& tipo)
{
    const QString t = tipo.toUpper();
    if (t.contains(QLatin1String("INT")))
        return TipoCampoScambio::Intero;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB"))
        || t.contains(QLatin1String("NUM")) || t.contains(QLatin1String("DEC")))
        return TipoCampoScambio::Reale;
    return TipoCampoScambio::Testo;
}

std::optional<StrutturaTabella> leggiStruttura(const QString& tabella)
{
    QSqlDatabase db = ConnessioneCondivisa();
    if (!db.isValid() || !db.isOpen() || !NomeTabellaValido(tabella))
        return std::nullopt;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(NomeTabellaSql(tabella))))
        return std::nullopt;
    StrutturaTabella s;
    s.nome = tabella;
    while (q.next()) {
        s.campi << q.value(1).toString();
        s.tipi << tipoDichiarato(q.value(2).toString());
    }
    if (s.campi.size() < 2)
        return std::nullopt;
    return s;
}

// The table of a run: one of the offered tables, with its structure. An offered table the
// database lacks (the athletes of a programme and season with no competition stored yet)
// is said so.
std::optional<StrutturaTabella> tabellaDelRun(const ImpostazioniScambio& s)
{
    const QString tabella = TabellaOfferta(s.tabella, SuffissoProgrammaStagione());
    if (tabella.isEmpty())
        return std::nullopt;
    std::optional<StrutturaTabella> t = leggiStruttura(tabella);
    if (!t)
        MsgBox(QStringLiteral("La tabella ") + tabella + QStringLiteral(" non esiste nell'archivio"), Pulsanti::Ok,
               Icona::Esclamazione);
    return t;
}

// The lookups and the writes of an import, through the statement runner of the shared
// connection (prepared once, SQLite's own interface): a table of every athlete imports at
// nearly the speed of a bare loop.
class ScritturaTabella {
public:
    explicit ScritturaTabella(const StrutturaTabella& t) : t_(t)
    {
        QStringList campi, segnaposti, assegnazioni;
        for (const QString& c : t_.campi) {
            campi << NomeTabellaSql(c);
            segnaposti << QStringLiteral("?");
            assegnazioni << NomeTabellaSql(c) + QStringLiteral(" = ?");
        }
        const QString tabella = NomeTabellaSql(t_.nome);
        inserisci_ = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabella, campi.join(QStringLiteral(", ")), segnaposti.join(QStringLiteral(", ")));
        aggiorna_ = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabella, assegnazioni.join(QStringLiteral(", ")));
    }

    // The first row (key order) whose field equals the value: its rowid and its values.
    std::optional<std::pair<qint64, QVariantList>> cerca(int campo, const QString& valore)
    {
        QString& sql = ricerche_[campo];
        if (sql.isEmpty())
            sql = QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1")
                      .arg(NomeTabellaSql(t_.nome), NomeTabellaSql(t_.campi[campo]), NomeTabellaSql(t_.campi[0]));
        ErroriPasso e;
        QList<QVariantList> righe = RighePasso(sql, ParametriSql(QVariantList{valore}), e);
        if (righe.isEmpty() || righe.first().size() != t_.campi.size() + 1)
            return std::nullopt;
        QVariantList valori = std::move(righe.first());
        const qint64 rowid = valori.takeFirst().toLongLong();
        return std::make_pair(rowid, std::move(valori));
    }

    bool inserisci(const QVariantList& valori)
    {
        ErroriPasso e;
        return EseguiPasso(inserisci_, ParametriSql(valori), e);
    }

    bool aggiorna(qint64 rowid, QVariantList valori)
    {
        valori << rowid;
        ErroriPasso e;
        int righe = 0;
        return EseguiPasso(aggiorna_, ParametriSql(valori), e, &righe) && righe == 1;
    }

private:
    const StrutturaTabella& t_;
    QString inserisci_;
    QString aggiorna_;
    std::map<int, QString> ricerche_;
};

// A piece into a field of the row: text as it stands (an empty piece leaves an already empty
// field in its form, Null or ""), a number converted (an empty piece leaves it as it was).
// False when the field cannot take the piece.
bool assegna(QVariantList& riga, const StrutturaTabella& t, int campo, const QString& pezzo)
{
    const TipoCampoScambio tipo = t.tipi[campo];
    if (tipo == TipoCampoScambio::Testo) {
        if (pezzo.isEmpty() && (riga[campo].isNull() || riga[campo].toString().isEmpty()))
            return true;
        riga[campo] = pezzo;
        return true;
    }
    if (pezzo.trimmed().isEmpty())
        return true;
    const std::optional<QVariant> v = ValorePerCampo(pezzo, tipo);
    if (!v)
        return false;
    riga[campo] = *v;
    return true;
}

void erroreApertura() { MsgBox(QStringLiteral("Errore in apertura del file da Importare")); }

// The records of an import's file after its header lines, read one at a time. A record too
// long to keep counts as discarded; the run's end says how many there were, and whether a read
// failed on the way.
class RecordImportazione {
public:
    RecordImportazione(const ImpostazioniScambio& s, EsitoScambio& esito)
        : file_(s.file), lettore_(file_, CarattereSeparatore(s.separatore)), righeTesta_(s.righeTesta), esito_(esito)
    {
    }
    // Opens the file and reads past its header lines (records dropped whole, whatever their
    // length); false, after the message, when it cannot be opened or read.
    bool apri()
    {
        if (!file_.open(QIODevice::ReadOnly) || !lettore_.leggibile()) {
            erroreApertura();
            return false;
        }
        QStringList pezzi;
        for (int i = 0; i < righeTesta_; ++i)
            if (lettore_.prossimo(pezzi) == RecordLetto::Fine)
                break;
        if (lettore_.erroreLettura()) {
            erroreApertura();
            return false;
        }
        return true;
    }
    // The next record into pezzi; false at the end of the file.
    bool prossimo(QStringList& pezzi)
    {
        for (;;) {
            const RecordLetto letto = lettore_.prossimo(pezzi);
            if (letto != RecordLetto::TroppoLungo)
                return letto == RecordLetto::Pezzi;
            ++esito_.scartati;
            ++troppoLunghi_;
        }
    }
    bool erroreLettura() const { return lettore_.erroreLettura(); }
    // After the lines: a read that failed on the way, and the records too long, each said once.
    void avvisi() const
    {
        if (lettore_.erroreLettura())
            erroreApertura();
        if (troppoLunghi_ != 0)
            MsgBox(QStringLiteral("Righe scartate perché più lunghe di %1 caratteri: %2")
                       .arg(MassimoRecordScambio)
                       .arg(troppoLunghi_),
                   Pulsanti::Ok, Icona::Esclamazione);
    }

private:
    QFile file_;
    LettoreScambio lettore_;
    int righeTesta_;
    EsitoScambio& esito_;
    int troppoLunghi_ = 0;
};

bool fileEsistente(const QString& percorso)
{
    if (EsisteFile(percorso, 0, true))
        return true;
    MsgBox(QStringLiteral("Il file da Importare non esiste"));
    return false;
}

QString conteggio(int n) { return QStringLiteral("%1").arg(n, 5); }

// The counts of an import as its last committed batch left them: a batch rolled back moves
// its rows from added and changed to discarded, and the import stops there.
class ConteggiConfermati {
public:
    explicit ConteggiConfermati(EsitoScambio& e) : e_(e), confermati_(e) {}
    void chiuso(bool confermato)
    {
        if (confermato) {
            confermati_ = e_;
            return;
        }
        e_.scartati += e_.aggiunti - confermati_.aggiunti + e_.modificati - confermati_.modificati;
        e_.aggiunti = confermati_.aggiunti;
        e_.modificati = confermati_.modificati;
        e_.senzaTessera = confermati_.senzaTessera;
        confermati_ = e_;
        perso_ = true;
    }
    bool perso() const { return perso_; }

private:
    EsitoScambio& e_;
    EsitoScambio confermati_;
    bool perso_ = false;
};

// The working values of one athletes' import.
struct StatoAtleti {
    EsitoScambio esito;
    bool tessereEsaurite = false;
    // The run's batches: committed before a quick insert opens its form.
    ScrittureALotti* lotti = nullptr;
};

// Whether a lookup of one value finds a row; its first column into valore.
bool trova(const QString& sql, const QString& chiave, QVariant* valore = nullptr)
{
    ErroriPasso e;
    const QVariant v = ValorePasso(sql, ParametriSql(QVariantList{chiave}), e);
    if (v.isValid() && valore)
        *valore = v;
    return v.isValid();
}

// The card generation of a run: the message of a card the field cannot hold is shown once.
QString generaTessera(const QString& tabella, const QString& nome, StatoAtleti* stato)
{
    if (stato && stato->tessereEsaurite)
        return QString();
    {
        QSqlQuery q(ConnessioneCondivisa());
        q.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE AtlDescrizione = ? LIMIT 1").arg(NomeTabellaSql(tabella)));
        q.addBindValue(nome);
        if (!q.exec() || q.next())
            return QString();
    }
    // The card the counter gives next must fit the card field; the counter is not advanced
    // past it.
    const QString file = Proc().FileIni;
    const QString sezione = QString::fromLatin1(SezioneAtleti);
    QString prefisso = LeggiIni(file, sezione, QString::fromLatin1(ChiavePrefissoTessera));
    if (prefisso.isEmpty())
        prefisso = QString::fromLatin1(PrefissoTesseraPredefinito);
    const qint64 contatore = qMax<qint64>(0, LeggiIni(file, sezione, QString::fromLatin1(ChiaveContatoreTessera)).toLongLong());
    QString tessera;
    if (TesseraGenerata(prefisso, contatore + 1).size() <= LunghezzaTessera)
        tessera = NuovaTessera(tabella);
    if (tessera.size() > LunghezzaTessera || (tessera.isEmpty() && TesseraGenerata(prefisso, contatore + 1).size() > LunghezzaTessera)) {
        if (!stato || !stato->tessereEsaurite)
            MsgBox(QStringLiteral("Il contatore delle tessere (%1) ha raggiunto il limite: la tessera %2 non entra nei %3 "
                                  "caratteri del campo.\nGli atleti senza tessera non vengono importati.")
                       .arg(QString::fromLatin1(ChiaveContatoreTessera), TesseraGenerata(prefisso, contatore + 1))
                       .arg(LunghezzaTessera),
                   Pulsanti::Ok, Icona::Esclamazione);
        if (stato)
            stato->tessereEsaurite = true;
        return QString();
    }
    return tessera;
}

// The club of a name: its code; a missing one is created through the quick insert when the
// user agrees (or agreed before). 0 and the stop flag when it is not.
qint32 cercaSocieta(const QString& nome, StatoAtleti& stato)
{
    QVariant codice;
    if (trova(QStringLiteral("SELECT SocCodice FROM Societa WHERE SocDescrizione = ? ORDER BY SocCodice LIMIT 1"), nome,
              &codice))
        return codice.toInt();
    // The export writes the club's code: a whole number that no club has as its name but
    // one has as its code names that club, so that an exported file imports unchanged.
    bool numero = false;
    const qint64 n = nome.trimmed().toLongLong(&numero);
    if (numero && trova(QStringLiteral("SELECT SocCodice FROM Societa WHERE SocCodice = ?"), QString::number(n), &codice))
        return codice.toInt();
    if (!risposte().societa) {
        const Risposta r = MsgBox(QStringLiteral("La seguente Società non è codificata:\n") + nome
                                      + QStringLiteral("\n\nVuoi inserire automaticamente le Società non presenti?\n"
                                                       "Se rispondi NO verrà terminata l'importazione"),
                                  Pulsanti::SiNo, Icona::Domanda, QStringLiteral("SOCIETA' NON CODIFICATA"), 1);
        if (r != Risposta::Si) {
            stato.esito.interrotta = true;
            return 0;
        }
        risposte().societa = true;
    }
    if (stato.lotti)
        stato.lotti->Conferma();
    const qint32 nuovo = inserimenti().societa ? inserimenti().societa(nome) : 0;
    if (nuovo != 0)
        ++stato.esito.societaNuove;
    else
        stato.esito.interrotta = true;
    return nuovo;
}

// A category code: a missing one is created through the quick insert when the user agrees;
// otherwise, or when it was not stored, the stop flag.
void cercaCategoria(const QString& codice, StatoAtleti& stato)
{
    if (trova(QStringLiteral("SELECT 1 FROM Categoria WHERE CatCodice = ? LIMIT 1"), codice))
        return;
    if (!risposte().categoria) {
        const Risposta r = MsgBox(QStringLiteral("La seguente Categoria non è presente:\n") + codice
                                      + QStringLiteral("\n\nVuoi inserire automaticamente le Categorie non presenti?\n"
                                                       "Se rispondi NO verrà terminata l'importazione"),
                                  Pulsanti::SiNo, Icona::Domanda, QStringLiteral("CATEGORIA INESISTENTE"), 1);
        if (r != Risposta::Si) {
            stato.esito.interrotta = true;
            return;
        }
        risposte().categoria = true;
    }
    if (stato.lotti)
        stato.lotti->Conferma();
    const bool memorizzata = inserimenti().categoria && inserimenti().categoria(codice);
    Proc().Esito = 0;
    if (memorizzata)
        ++stato.esito.categorieNuove;
    else
        stato.esito.interrotta = true;
}

// A column of the current row as the file carries it (see TestoValoreScambio).
QString testoColonna(sqlite3_stmt* st, int c)
{
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT:
        return TestoValoreScambio(QVariant(sqlite3_column_double(st, c)));
    case SQLITE_BLOB:
        return TestoDaCp1252(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)), sqlite3_column_bytes(st, c));
    }
}

} // namespace

void installaInserimentiRapidi(InserimentiRapidiScambio i) { inserimenti() = std::move(i); }

void AzzeraRisposteMantenute() { risposte() = RisposteMantenute{}; }

QString RiepilogoTabella(const EsitoScambio& e)
{
    QString t = QStringLiteral("Records letti           :  ") + QString::number(e.aggiunti + e.modificati)
                + QStringLiteral("\nRecords Aggiunti   :  ") + QString::number(e.aggiunti)
                + QStringLiteral("\nRecords Modificati:  ") + QString::number(e.modificati) + QLatin1Char('\n');
    if (e.scartati != 0)
        t += QStringLiteral("Records Scartati   :  ") + QString::number(e.scartati) + QLatin1Char('\n');
    return t;
}

QString RiepilogoAtleti(const EsitoScambio& e)
{
    QString t;
    if (e.interrotta)
        t += QStringLiteral("IMPORTAZIONE INTERROTTA!\n");
    t += QStringLiteral("Atleti letti\t\t:") + conteggio(e.aggiunti + e.modificati) + QLatin1Char('\n');
    t += QStringLiteral("Atleti Aggiunti\t:") + conteggio(e.aggiunti) + QLatin1Char('\n');
    t += QStringLiteral("Atleti Modificati\t:") + conteggio(e.modificati) + QLatin1Char('\n');
    if (e.scartati != 0)
        t += QStringLiteral("Atleti Scartati\t:") + conteggio(e.scartati) + QLatin1Char('\n');
    t += QStringLiteral("Senza Tessera\t:") + conteggio(e.senzaTessera) + QStringLiteral("\n\n");
    t += QStringLiteral("Società nuove\t:") + conteggio(e.societaNuove) + QLatin1Char('\n');
    t += QStringLiteral("Categorie nuove\t:") + conteggio(e.categorieNuove);
    return t;
}

QStringList CampiTabellaScambio(const QString& tabella, bool* primoNumerato)
{
    const std::optional<StrutturaTabella> t = leggiStruttura(tabella);
    if (primoNumerato)
        *primoNumerato = t && t->tipi[0] == TipoCampoScambio::Intero;
    return t ? t->campi : QStringList();
}

QString GeneraTessera(const QString& tabellaAtleti, const QString& nome)
{
    if (!NomeTabellaValido(tabellaAtleti))
        return QString();
    return generaTessera(tabellaAtleti, nome, nullptr);
}

bool EsportaTabella(const ImpostazioniScambio& s)
{
    const std::optional<StrutturaTabella> t = tabellaDelRun(s);
    if (!t)
        return false;
    const QChar separatore = CarattereSeparatore(s.separatore);
    const QList<int> colonne = ColonneScambio(s.mappatura, t->nome, t->campi);
    // Read through the SQLite C API on the shared connection: a table of every athlete is
    // written at the speed of a bare loop.
    sqlite3* h = ManigliaMotore(ConnessioneCondivisa());
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY %2")
                               .arg(NomeTabellaSql(t->nome), NomeTabellaSql(t->campi[0]))
                               .toUtf8();
    if (!h || sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
        MostraErroreDb({ErroreInatteso, h ? QString::fromUtf8(sqlite3_errmsg(h)) : QStringLiteral("database non aperto"), 0});
        return false;
    }
    QStringList righe;
    QString riga;
    int sostituiti = 0;
    int esito;
    while ((esito = sqlite3_step(st)) == SQLITE_ROW) {
        riga.clear();
        for (const int c : colonne) {
            if (c >= 0) {
                const QString v = testoColonna(st, c);
                if (!RappresentabileCp1252(v))
                    ++sostituiti;
                riga += ValoreCsv(v, separatore);
            }
            riga += separatore;
        }
        righe << riga;
    }
    sqlite3_finalize(st);
    if (esito != SQLITE_DONE) {
        MostraErroreDb({ErroreInatteso, QString::fromUtf8(sqlite3_errmsg(h)), esito});
        return false;
    }
    if (!ScriviEsportazioneCsv(s.file, righe))
        return false;
    if (sostituiti != 0)
        MsgBox(QStringLiteral("Valori con caratteri che il file non può contenere, scritti con \"?\": %1").arg(sostituiti),
               Pulsanti::Ok, Icona::Esclamazione);
    return true;
}

EsitoScambio ImportaTabella(const ImpostazioniScambio& s)
{
    EsitoScambio e;
    if (!fileEsistente(s.file))
        return e;
    const std::optional<StrutturaTabella> t = tabellaDelRun(s);
    if (!t)
        return e;
    const QList<int> colonne = ColonneScambio(s.mappatura, t->nome, t->campi);
    const int colCodice = colonne.indexOf(0);
    const int colDescrizione = colonne.indexOf(1);
    const bool codiceNumerato = t->tipi[0] != TipoCampoScambio::Testo;
    if (!codiceNumerato && colCodice < 0) {
        MsgBox(QStringLiteral("Il file da Importare non contiene il CODICE"));
        return e;
    }
    if (colDescrizione < 0 && (colCodice < 0 || codiceNumerato)) {
        MsgBox(QStringLiteral("Il file da Importare non contiene la DESCRIZIONE"));
        return e;
    }
    RecordImportazione record(s, e);
    if (!record.apri())
        return e;
    e.eseguita = true;
    ScritturaTabella scrittura(*t);
    ConteggiConfermati confermati(e);
    ScrittureALotti lotti([&confermati](bool ok) { confermati.chiuso(ok); });
    QStringList pezzi;
    while (!confermati.perso() && record.prossimo(pezzi)) {
        const auto pezzo = [&](int k) { return k >= 0 && k < pezzi.size() ? pezzi[k] : QString(); };
        const QString descrizione = pezzo(colDescrizione).trimmed();
        const QString codice = pezzo(colCodice).trimmed();
        std::optional<std::pair<qint64, QVariantList>> trovata;
        if (!descrizione.isEmpty())
            trovata = scrittura.cerca(1, descrizione);
        else if (!codice.isEmpty())
            trovata = scrittura.cerca(0, codice);
        else
            continue;
        QVariantList riga = trovata ? trovata->second : QVariantList(t->campi.size());
        bool valida = true;
        for (int k = 0; k < colonne.size() && k < pezzi.size() && valida; ++k)
            if (colonne[k] >= 0)
                valida = assegna(riga, *t, colonne[k], pezzi[k]);
        // A line that cannot be stored is discarded without a write; each row is one statement,
        // which the database takes whole or not at all, inside the open batch.
        const bool memorizzata = valida && lotti.Apri()
            && (trovata ? scrittura.aggiorna(trovata->first, riga) : scrittura.inserisci(riga));
        if (!memorizzata)
            ++e.scartati;
        else if (trovata)
            ++e.modificati;
        else
            ++e.aggiunti;
        lotti.Riga();
    }
    lotti.Conferma();
    record.avvisi();
    MsgBox(RiepilogoTabella(e), Pulsanti::Ok);
    return e;
}

EsitoScambio ImportaAtleti(const ImpostazioniScambio& s)
{
    StatoAtleti stato;
    if (!fileEsistente(s.file))
        return stato.esito;
    const QString file = Proc().FileIni;
    const QString sezione = QString::fromLatin1(SezioneAtleti);
    if (LeggiIni(file, sezione, QString::fromLatin1(ChiavePrefissoTessera)).isEmpty())
        ScriviIni(file, sezione, QString::fromLatin1(ChiavePrefissoTessera), QString::fromLatin1(PrefissoTesseraPredefinito));
    const std::optional<StrutturaTabella> t = tabellaDelRun(s);
    if (!t || !TabellaAtleti(t->nome))
        return stato.esito;
    const QList<int> colonne = ColonneScambio(s.mappatura, t->nome, t->campi);
    const int colTessera = colonne.indexOf(0);
    const int colNome = colonne.indexOf(1);
    if (colTessera < 0) {
        MsgBox(QStringLiteral("Il file da Importare non contiene la TESSERA"));
        return stato.esito;
    }
    if (colNome < 0) {
        MsgBox(QStringLiteral("Il file da Importare non contiene il NOMINATIVO"));
        return stato.esito;
    }
    RecordImportazione record(s, stato.esito);
    if (!record.apri())
        return stato.esito;
    stato.esito.eseguita = true;
    const int iSocieta = t->indice(QStringLiteral("AtlSocieta"));
    const int iNatoGG = t->indice(QStringLiteral("AtlNatoGG"));
    const int iCategoria = t->indice(QStringLiteral("AtlCategoria"));
    const int iData = t->indice(QStringLiteral("AtlData"));
    ScritturaTabella scrittura(*t);
    EsitoScambio& e = stato.esito;
    ConteggiConfermati confermati(e);
    ScrittureALotti lotti([&confermati](bool ok) { confermati.chiuso(ok); });
    stato.lotti = &lotti;
    QStringList pezzi;
    for (;;) {
        if (confermati.perso())
            e.interrotta = true;
        if (e.interrotta || !record.prossimo(pezzi))
            break;
        const auto pezzo = [&](int k) { return k >= 0 && k < pezzi.size() ? pezzi[k] : QString(); };
        if (pezzo(colNome).trimmed().isEmpty())
            continue;
        QString tessera = pezzo(colTessera).trimmed();
        const bool senzaTessera = tessera.isEmpty();
        if (senzaTessera) {
            tessera = generaTessera(t->nome, pezzo(colNome), &stato);
            if (tessera.isEmpty()) {
                if (stato.tessereEsaurite)
                    ++e.scartati;
                continue;
            }
        }
        const std::optional<std::pair<qint64, QVariantList>> trovata = scrittura.cerca(0, tessera);
        QVariantList riga = trovata ? trovata->second : QVariantList(t->campi.size());
        bool valida = true;
        for (int k = 0; k < colonne.size() && valida && !e.interrotta; ++k) {
            const int c = colonne[k];
            if (c < 0)
                continue;
            QString v;
            if (k == colTessera && senzaTessera)
                v = tessera;
            else if (k < pezzi.size())
                v = pezzi[k];
            else
                continue;  // a piece the line lacks leaves its field as it was
            if ((c == iSocieta || c == iCategoria) && v.trimmed().isEmpty()) {
                // A blank club or category names none: no lookup, no question.
                valida = assegna(riga, *t, c, v);
            } else if (c == iSocieta) {
                const qint32 codice = cercaSocieta(v, stato);
                if (!e.interrotta)
                    riga[c] = codice;
            } else if (c == iNatoGG && c + 2 < t->campi.size() && LeggiData(v)) {
                const QDate d = DataDaSeriale(std::round(*LeggiData(v))).date();
                riga[c] = d.day();
                riga[c + 1] = d.month();
                riga[c + 2] = d.year();
            } else if (c == iCategoria) {
                cercaCategoria(v, stato);
                if (!e.interrotta)
                    valida = assegna(riga, *t, c, v);
            } else {
                valida = assegna(riga, *t, c, v);
            }
        }
        if (e.interrotta)
            break;
        if (valida && iData >= 0 && iNatoGG >= 0 && iNatoGG + 2 < t->campi.size()) {
            const auto data = LeggiData(TestoValoreScambio(riga[iNatoGG]) + QLatin1Char('/') + TestoValoreScambio(riga[iNatoGG + 1])
                                        + QLatin1Char('/') + TestoValoreScambio(riga[iNatoGG + 2]));
            if (data)
                riga[iData] = qint64(std::floor(*data));
        }
        const bool memorizzata = valida && lotti.Apri()
            && (trovata ? scrittura.aggiorna(trovata->first, riga) : scrittura.inserisci(riga));
        if (!memorizzata) {
            ++e.scartati;
        } else {
            if (senzaTessera)
                ++e.senzaTessera;
            if (trovata)
                ++e.modificati;
            else
                ++e.aggiunti;
        }
        lotti.Riga();
    }
    lotti.Conferma();
    if (confermati.perso() || record.erroreLettura())
        e.interrotta = true;
    stato.lotti = nullptr;
    record.avvisi();
    MsgBox(RiepilogoAtleti(e), Pulsanti::Ok);
    return e;
}

void EseguiScambio(const ImpostazioniScambio& s)
{
    if (s.modo == QLatin1String("E")) {
        EsportaTabella(s);
        return;
    }
    const QString atleti = NomeTabellaProgrammaStagione(ModelloAtleti, SuffissoProgrammaStagione());
    if (!atleti.isEmpty() && s.tabella == atleti)
        ImportaAtleti(s);
    else
        ImportaTabella(s);
}

} // namespace brelta
