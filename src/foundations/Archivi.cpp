/*
 * Loads master-data rows from the shared connection into the process-wide records held by Proc(),
 * and answers the small code-to-description lookups and list fills the screens use. Every query
 * goes through interroga, whose empty result (database closed or query failed) the callers treat
 * exactly like "no row". Each loader resets its record to defaults before querying, so any miss
 * leaves it cleared. The per-season tables are named from SuffissoProgrammaStagione, which reads
 * the programme loaded last and the active competition's year. Lists travel as ElencoCodici pairs
 * whose descriptions and codes share positions, and RiempiCombo and CodiceSelezionato keep that
 * pairing through the combo item data.
 */
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"

#include <QComboBox>
#include <QRegularExpression>

#include <optional>

namespace brelta {

namespace {

// Runs a lookup on the shared connection and hands back its rows. Nothing when the database is
// not open or the query failed; no box either way.
std::optional<Recordset> interroga(const QString& sql, const ParametriSql& parametri = {})
{
    if (!Proc().DatabaseAperto)
        return std::nullopt;
    // The recordset is built in place inside the optional on the shared connection's name, so Open
    // runs on the very object that is handed back.
    std::optional<Recordset> righe(std::in_place, NomeConnessioneCondivisa());
    if (!righe->Open(sql, parametri))
        return std::nullopt;
    return righe;
}

// Wraps the raw QVariant so TestoCampo and AssegnaNumero can read it whatever its stored type.
ValoreCampo campo(const Recordset& rs, const QString& nome) { return ValoreCampo(rs.Campo(nome)); }

// A text field: null or blank reads as one blank.
QString testo(const Recordset& rs, const QString& nome) { return TestoCampo(campo(rs, nome), QString()); }

// A numeric field into the record's width; a value that does not fit leaves the field as it was.
template <typename T>
void numero(T& destinazione, const Recordset& rs, const QString& nome)
{
    AssegnaNumero(destinazione, campo(rs, nome));
}

// The first field of the first row as text: "" when there is no row or the field is null.
QString primoCampo(const std::optional<Recordset>& rs)
{
    // An empty optional means the query failed and Eof means it found no row; both give "".
    if (!rs || rs->Eof())
        return {};
    // Read by position, so this works for whatever single column the caller selected.
    const QVariant v = rs->Campo(0);
    if (!v.isValid() || v.isNull())
        return {};
    return ValoreCampo(v).testo();
}

const QStringList& tabelleAnagrafiche()
{
    // The only names ever pasted into SQL as table names; their first three letters form the field
    // prefix ("Societa" gives SocDescrizione, SocCodice).
    static const QStringList tabelle = {
        QStringLiteral("Categoria"), QStringLiteral("Giudice"),   QStringLiteral("Livello"),
        QStringLiteral("Programma"), QStringLiteral("Societa"),   QStringLiteral("Specialita"),
    };
    return tabelle;
}

ElencoCodici elencoVuoto(bool voceVuota)
{
    ElencoCodici e;
    // The blank goes into both lists so that position 0 of the descriptions still pairs with
    // position 0 of the codes.
    if (voceVuota) {
        e.descrizioni << QString();
        e.codici << QString();
    }
    return e;
}

void aggiungiRighe(ElencoCodici& e, const std::optional<Recordset>& rs, const QString& campoDescrizione,
                   const QString& campoCodice)
{
    if (!rs)
        return;
    // Each row adds one description and one code at the same position; a null field adds a blank
    // rather than being skipped, which would shift the pairing.
    for (Recordset r = *rs; !r.Eof(); r.MoveNext()) {
        e.descrizioni << testo(r, campoDescrizione);
        e.codici << testo(r, campoCodice);
    }
}

} // namespace

// ---- Loaders ----

bool CaricaParametriProgramma(const QString& codiceProgramma)
{
    RecordParametriProgramma& pp = Proc().ParametriProgramma;
    // Reset first, so a missing programme leaves a default record and the function returns false.
    pp = RecordParametriProgramma{};

    if (auto rs = interroga(QStringLiteral("SELECT * FROM Programma WHERE ProCodice = ?"), {codiceProgramma});
        rs && !rs->Eof()) {
        pp.ProCodice = testo(*rs, QStringLiteral("ProCodice"));
        pp.ProDescrizione = testo(*rs, QStringLiteral("ProDescrizione"));
        numero(pp.ProGenNumProve, *rs, QStringLiteral("ProGenNumProve"));
        numero(pp.ProSpeAtlEscl, *rs, QStringLiteral("ProSpeAtlEscl"));
        numero(pp.ProNumGare, *rs, QStringLiteral("ProNumGare"));
        numero(pp.ProLivGenNumProve, *rs, QStringLiteral("ProLivGenNumProve"));
        numero(pp.ProLivSpeNumProve, *rs, QStringLiteral("ProLivSpeNumProve"));
        numero(pp.ProLivSpeAtlEscl, *rs, QStringLiteral("ProLivSpeAtlEscl"));
        numero(pp.ProSquadraMin, *rs, QStringLiteral("ProSquadraMin"));
        numero(pp.ProSquadraMax, *rs, QStringLiteral("ProSquadraMax"));
        numero(pp.ProPunteggioMin, *rs, QStringLiteral("ProPunteggioMin"));
        numero(pp.ProPunteggioMax, *rs, QStringLiteral("ProPunteggioMax"));
        numero(pp.ProLivello, *rs, QStringLiteral("ProLivello"));
        numero(pp.ProTipoGara, *rs, QStringLiteral("ProTipoGara"));
        numero(pp.ProSoloClGen, *rs, QStringLiteral("ProSoloClGen"));
        numero(pp.ProSquadraSiNo, *rs, QStringLiteral("ProSquadraSiNo"));
        numero(pp.ProEslcusiva, *rs, QStringLiteral("ProEslcusiva"));
    }
    // An empty code means either no row or a row with a blank code; either way categories and
    // specialties are not loaded.
    if (pp.ProCodice.isEmpty())
        return false;

    if (auto rs = interroga(QStringLiteral("SELECT uCatXProgr.*, Categoria.CatLivello"
                                           " FROM uCatXProgr INNER JOIN Categoria"
                                           " ON uCatXProgr.Categoria = Categoria.CatCodice"
                                           " WHERE uCatXProgr.Programma = ?"
                                           " ORDER BY Categoria.CatLivello, uCatXProgr.Categoria"),
                            {pp.ProCodice})) {
        int n = 0;
        // Rows past the limit are ignored: 25 linked categories keep the first 20 by level and
        // code, and NumCategorie becomes 20.
        for (; !rs->Eof() && n < MaxCategorieProgramma; rs->MoveNext(), ++n) {
            pp.Categoria[n] = testo(*rs, QStringLiteral("Categoria"));
            numero(pp.AnniMin[n], *rs, QStringLiteral("AnniMin"));
            numero(pp.AnniMax[n], *rs, QStringLiteral("AnniMax"));
        }
        // n is at most 20 here, so it fits the byte; a failed query leaves the reset count 0.
        pp.NumCategorie = quint8(n);
    }

    // The specialties in the order they were stored.
    if (auto rs = interroga(QStringLiteral("SELECT Specialita, Obbligatoria FROM uSpeXProgr"
                                           " WHERE Programma = ? ORDER BY rowid"),
                            {pp.ProCodice})) {
        // At most 12 rows are kept, in rowid order, which is the order they were inserted.
        int n = 0;
        for (; !rs->Eof() && n < MaxSpecialitaProgramma; rs->MoveNext(), ++n) {
            pp.Specialita[n] = testo(*rs, QStringLiteral("Specialita"));
            numero(pp.Obbligatoria[n], *rs, QStringLiteral("Obbligatoria"));
        }
        pp.NumSpecialita = quint8(n);
    }
    return true;
}

QString CaricaAtletaCorrente(const QString& tessera)
{
    RecordAtleta& a = Proc().AtletaCorrente;
    a = RecordAtleta{};
    // The athletes table is per programme and season (e.g. "Atleta_" with suffix "GAF_17"); an
    // empty name ends the lookup with the record cleared.
    const QString tabella = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), SuffissoProgrammaStagione());
    if (tabella.isEmpty())
        return {};
    // A table name cannot be a bound parameter, so it goes through NomeTabellaSql; the card number
    // is bound.
    auto rs = interroga(QStringLiteral("SELECT * FROM ") + NomeTabellaSql(tabella) + QStringLiteral(" WHERE AtlCodice = ?"),
                        {tessera});
    if (!rs || rs->Eof())
        return {};
    a.AtlCodice = testo(*rs, QStringLiteral("AtlCodice"));
    a.AtlDescrizione = testo(*rs, QStringLiteral("AtlDescrizione"));
    a.AtlNome = testo(*rs, QStringLiteral("AtlNome"));
    a.AtlCategoria = testo(*rs, QStringLiteral("AtlCategoria"));
    numero(a.AtlSocieta, *rs, QStringLiteral("AtlSocieta"));
    numero(a.AtlData, *rs, QStringLiteral("AtlData"));
    // The name comes back only when the row's own code is not blank.
    return a.AtlCodice.isEmpty() ? QString() : a.AtlDescrizione;
}

bool CaricaSocietaCorrente(qint32 codiceSocieta)
{
    RecordSocieta& s = Proc().SocietaCorrente;
    s = RecordSocieta{};
    auto rs = interroga(QStringLiteral("SELECT * FROM Societa WHERE SocCodice = ?"), {codiceSocieta});
    if (!rs || rs->Eof())
        return false;
    numero(s.SocCodice, *rs, QStringLiteral("SocCodice"));
    s.SocDescrizione = testo(*rs, QStringLiteral("SocDescrizione"));
    s.SocIndirizzo = testo(*rs, QStringLiteral("SocIndirizzo"));
    s.SocCap = testo(*rs, QStringLiteral("SocCap"));
    s.SocLocalita = testo(*rs, QStringLiteral("SocLocalita"));
    s.SocProvincia = testo(*rs, QStringLiteral("SocProvincia"));
    s.SocRiferimento = testo(*rs, QStringLiteral("SocRiferimento"));
    s.SocEmail1 = testo(*rs, QStringLiteral("SocEmail1"));
    s.SocEmail2 = testo(*rs, QStringLiteral("SocEmail2"));
    s.SocEmail3 = testo(*rs, QStringLiteral("SocEmail3"));
    s.SocSigla = testo(*rs, QStringLiteral("SocSigla"));
    // Success is judged on the stored code, so a row whose SocCodice is null or 0 reports false
    // although the text fields were filled.
    return s.SocCodice > 0;
}

bool CaricaCategoriaCorrente(const QString& codiceCategoria)
{
    RecordCategoria& c = Proc().CategoriaCorrente;
    c = RecordCategoria{};
    // White is set before the query so any miss leaves the working colour white.
    Proc().ColoreCorrente = ColoreBianco;
    auto rs = interroga(QStringLiteral("SELECT * FROM Categoria WHERE CatCodice = ?"), {codiceCategoria});
    if (!rs || rs->Eof())
        return false;
    // The code is taken from the argument, not read back from the row.
    c.CatCodice = codiceCategoria;
    c.CatDescrizione = testo(*rs, QStringLiteral("CatDescrizione"));
    numero(c.CatLivello, *rs, QStringLiteral("CatLivello"));
    c.CatGiovaneVecchio = testo(*rs, QStringLiteral("CatGiovaneVecchio"));
    numero(c.CatColore, *rs, QStringLiteral("CatColore"));
    numero(c.CatNoParallele, *rs, QStringLiteral("CatNoParallele"));
    c.CatNoProgr1 = testo(*rs, QStringLiteral("CatNoProgr1"));
    c.CatNoProgr2 = testo(*rs, QStringLiteral("CatNoProgr2"));
    c.CatNoProgr3 = testo(*rs, QStringLiteral("CatNoProgr3"));
    c.CatNoProgr4 = testo(*rs, QStringLiteral("CatNoProgr4"));
    // The colour changes only once the category is found.
    Proc().ColoreCorrente = c.CatColore;
    return true;
}

qint16 CaricaGruppoCategorie(const QString& codiceGruppo)
{
    RecordCategorieGruppo& g = Proc().CategorieGruppo;
    g = RecordCategorieGruppo{};
    auto rs = interroga(QStringLiteral("SELECT uCcCategoria FROM uCatXCateg WHERE uCcCodice = ?"
                                       " ORDER BY uCcCategoria, rowid"),
                        {codiceGruppo});
    if (!rs)
        return 0;
    int n = 0;
    // At most 10 members, ordered by category code; equal codes keep their stored order.
    for (; !rs->Eof() && n < MaxCategorieGruppo; rs->MoveNext(), ++n)
        g[n] = testo(*rs, QStringLiteral("uCcCategoria"));
    // n is at most 10, so it fits qint16.
    return qint16(n);
}

// ---- Lookups ----

QString DescrizioneSpecialita(const QString& codiceSpecialita)
{
    Proc().ColoreCorrente = ColoreBianco;
    auto rs = interroga(QStringLiteral("SELECT SpeDescrizione, SpeColore FROM Specialita WHERE SpeCodice = ?"),
                        {codiceSpecialita});
    if (!rs || rs->Eof())
        return {};
    // Starts at black so that a null SpeColore leaves the colour black.
    qint32 colore = ColoreNero;
    numero(colore, *rs, QStringLiteral("SpeColore"));
    Proc().ColoreCorrente = colore;
    return testo(*rs, QStringLiteral("SpeDescrizione"));
}

bool TabellaAnagraficaValida(const QString& tabella, QString* canonica)
{
    for (const QString& t : tabelleAnagrafiche()) {
        // The name is trimmed and compared without case: " societa " matches and canonica becomes
        // "Societa".
        if (t.compare(tabella.trimmed(), Qt::CaseInsensitive) == 0) {
            if (canonica)
                *canonica = t;
            return true;
        }
    }
    return false;
}

QString DescrizioneDaCodice(const QString& codice, const QString& tabella)
{
    QString t;
    if (!TabellaAnagraficaValida(tabella, &t))
        return {};
    // The table was just checked against the fixed list, so only its three-letter prefix and
    // quoted name are pasted into the SQL; the code itself is bound.
    const QString p = t.left(3);
    return primoCampo(interroga(QStringLiteral("SELECT %1Descrizione FROM %2 WHERE %1Codice = ?")
                                    .arg(p, NomeTabellaSql(t)),
                                {codice}));
}

QString DescrizioneSocieta(const QString& codiceSocieta)
{
    bool ok = false;
    // Trimmed and parsed as a whole number; text such as "12a" fails and gives "" without running
    // a query.
    const qlonglong codice = codiceSocieta.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    return primoCampo(interroga(QStringLiteral("SELECT SocDescrizione FROM Societa WHERE SocCodice = ?"), {codice}));
}

// The number is formatted and parsed back, so both overloads share one query.
QString DescrizioneSocieta(qint32 codiceSocieta) { return DescrizioneSocieta(QString::number(codiceSocieta)); }

QString GruppoCategoria(const QString& codiceCategoria)
{
    // LIMIT 1 over rowid order picks the group stored first when a category belongs to several.
    auto rs = interroga(QStringLiteral("SELECT uCcCodice FROM uCatXCateg WHERE uCcCategoria = ? ORDER BY rowid LIMIT 1"),
                        {codiceCategoria});
    if (!rs || rs->Eof())
        return {};
    return TestoCampo(campo(*rs, QStringLiteral("uCcCodice")), QString());
}

qint64 PenalitaSquadra(qint32 gara, const QString& societa, const QString& categoria, const QString& specialita,
                       const QString& team)
{
    const QString tabella = NomeTabellaProgrammaStagione(QStringLiteral("Penalita_"), SuffissoProgrammaStagione());
    if (tabella.isEmpty())
        return 0;
    auto rs = interroga(QStringLiteral("SELECT HpnPenalita FROM ") + NomeTabellaSql(tabella)
                            + QStringLiteral(" WHERE HpnGara = ? AND HpnSocieta = ? AND HpnCatCod = ?"
                                             " AND HpnSpeCod = ? AND HpnTeam = ? ORDER BY rowid LIMIT 1"),
                        {gara, societa, categoria, specialita, team});
    if (!rs || rs->Eof())
        return 0;
    // Read as a real and turned into whole thousandths, so a stored 0.5 comes back as 500.
    double penalita = 0;
    numero(penalita, *rs, QStringLiteral("HpnPenalita"));
    return MillesimiDaReale(penalita);
}

bool SpecialitaObbligatoria(const QString& codiceSpecialita)
{
    const RecordParametriProgramma& pp = Proc().ParametriProgramma;
    // Capped at the array size so a count larger than the arrays cannot index past them.
    const int n = qMin<int>(pp.NumSpecialita, MaxSpecialitaProgramma);
    for (int i = 0; i < n; ++i)
        if (pp.Specialita[i] == codiceSpecialita)
            return pp.Obbligatoria[i] != 0;
    return false;
}

QString SuffissoProgrammaStagione()
{
    // For ProCodice "GAF" and BasAnno 2017 this gives "GAF_17"; with nothing loaded the code is
    // empty and the year 0 gives "_0".
    return Proc().ParametriProgramma.ProCodice + QLatin1Char('_') + QString::number(Proc().GaraAttiva.BasAnno).right(2);
}

int ElencaProgrammi(QStringList& codici, QStringList& descrizioni, const QString& condizioneLivello)
{
    QString sql = QStringLiteral("SELECT ProCodice, ProDescrizione, ProLivello FROM Programma");
    ParametriSql parametri;
    if (!condizioneLivello.trimmed().isEmpty()) {
        // Only a comparison with a whole number: the operator comes from this fixed set, the
        // number is bound.
        static const QRegularExpression forma(QStringLiteral("^\\s*(<>|<=|>=|=|<|>)\\s*([+-]?\\d{1,9})\\s*$"));
        const QRegularExpressionMatch m = forma.match(condizioneLivello);
        if (!m.hasMatch())
            return 0;
        sql += QStringLiteral(" WHERE ProLivello ") + m.captured(1) + QStringLiteral(" ?");
        parametri = ParametriSql{m.captured(2).toInt()};
    }
    sql += QStringLiteral(" ORDER BY ProCodice");
    auto rs = interroga(sql, parametri);
    // Returning before the clear leaves the caller's lists as they were when nothing matches.
    if (!rs || rs->RecordCount() == 0)
        return 0;
    codici.clear();
    descrizioni.clear();
    for (; !rs->Eof(); rs->MoveNext()) {
        codici << testo(*rs, QStringLiteral("ProCodice"));
        descrizioni << testo(*rs, QStringLiteral("ProDescrizione"));
    }
    return codici.size();
}

// ---- Pairs of lists ----

ElencoCodici ElencoTabella(const QString& tabella, bool voceVuota)
{
    ElencoCodici e = elencoVuoto(voceVuota);
    QString t;
    if (!TabellaAnagraficaValida(tabella, &t))
        return e;
    const QString p = t.left(3);
    // The table name and prefix are pasted only after the check above; ordering by code as well
    // keeps equal descriptions in a stable order.
    aggiungiRighe(e,
                  interroga(QStringLiteral("SELECT * FROM %1 ORDER BY %2Descrizione, %2Codice").arg(NomeTabellaSql(t), p)),
                  p + QStringLiteral("Descrizione"), p + QStringLiteral("Codice"));
    return e;
}

ElencoCodici ElencoCategorie(const QString& codiceProgramma, bool voceVuota)
{
    // A blank programme code lists the whole Categoria table by description instead of the
    // programme's categories.
    if (codiceProgramma.trimmed().isEmpty())
        return ElencoTabella(QStringLiteral("Categoria"), voceVuota);
    ElencoCodici e = elencoVuoto(voceVuota);
    aggiungiRighe(e,
                  interroga(QStringLiteral("SELECT Categoria.CatDescrizione, Categoria.CatCodice"
                                           " FROM Categoria INNER JOIN uCatXProgr"
                                           " ON Categoria.CatCodice = uCatXProgr.Categoria"
                                           " WHERE uCatXProgr.Programma = ?"
                                           " ORDER BY Categoria.CatLivello, uCatXProgr.Categoria"),
                            {codiceProgramma}),
                  QStringLiteral("CatDescrizione"), QStringLiteral("CatCodice"));
    return e;
}

void RiempiCombo(QComboBox* descrizioni, QComboBox* codici, const ElencoCodici& elenco)
{
    if (descrizioni) {
        descrizioni->clear();
        for (int i = 0; i < elenco.descrizioni.size(); ++i)
            descrizioni->addItem(elenco.descrizioni[i], i);
        // No item starts selected, so CodiceSelezionato reads -1 until the user chooses.
        descrizioni->setCurrentIndex(-1);
    }
    if (codici) {
        codici->clear();
        codici->addItems(elenco.codici);
        codici->setCurrentIndex(-1);
    }
}

void CaricaComboTabella(QComboBox* descrizioni, QComboBox* codici, const QString& tabella, bool voceVuota)
{
    RiempiCombo(descrizioni, codici, ElencoTabella(tabella, voceVuota));
}

void CaricaComboCategorie(QComboBox* descrizioni, QComboBox* codici, const QString& codiceProgramma, bool voceVuota)
{
    RiempiCombo(descrizioni, codici, ElencoCategorie(codiceProgramma, voceVuota));
}

ValoreCampo CodiceSelezionato(const QStringList& codici, int posizioneCodice, bool comeNumero)
{
    // QStringList::value gives "" for a position past the end, as for -1.
    const QString codice = posizioneCodice >= 0 ? codici.value(posizioneCodice) : QString();
    if (!comeNumero)
        return ValoreCampo(codice);
    // A code NumeroDa cannot read as a number gives the integer 0.
    const auto n = NumeroDa(ValoreCampo(codice), NumeroInvariato);
    return n ? n.valore : ValoreCampo::intero(0);
}

ValoreCampo CodiceSelezionato(const QComboBox* descrizioni, const QComboBox* codici, bool comeNumero)
{
    int posizione = -1;
    if (descrizioni && descrizioni->currentIndex() >= 0) {
        const QVariant dato = descrizioni->itemData(descrizioni->currentIndex());
        bool ok = false;
        // When the item data is not an integer the selected row itself is used as the position.
        posizione = dato.toInt(&ok);
        if (!ok)
            posizione = descrizioni->currentIndex();
    }
    QStringList voci;
    if (codici)
        for (int i = 0; i < codici->count(); ++i)
            voci << codici->itemText(i);
    return CodiceSelezionato(voci, posizione, comeNumero);
}

int IndiceInCombo(const QString& testo, const QStringList& voci) { return int(voci.indexOf(testo)); }

int IndiceInCombo(const QString& testo, const QComboBox* combo)
{
    if (!combo)
        return -1;
    // Exact, case-sensitive match, the same comparison as the list overload above.
    return combo->findText(testo, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace brelta
