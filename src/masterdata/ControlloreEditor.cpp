/*
 * Implements the generic table editor driven by a DescrizioneEditor, plus helpers that build
 * descriptions. ControlloreEditor holds one text value per field, the listed rows with their
 * rowids, the sort column and direction, the search text, the named filters and the mode (Elenco,
 * Inserimento, Variazione). apri checks that the table and its fields exist. caricaElenco loads
 * the list from SQL built by sqlElenco and condizioniElenco. caricaRiga or cercaChiave fill the
 * values, the checks read them, and memorizza or elimina write inside one Transazione on the
 * shared connection. Field index c always maps to box/value number c + 1.
 */
#include "masterdata/ControlloreEditor.h"
#include "foundations/PassiSql.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"

#include <algorithm>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brelta {

// ---------------------------------------------------------------- description helpers

int DescrizioneEditor::colonnaDi(const QString& nome) const
{
    // Names match ignoring case. The -1 for an unknown name makes valoreCampo ask for box 0, which
    // yields "", and makes impostaValoreCampo do nothing.
    for (int c = 0; c < campi.size(); ++c)
        if (campi.at(c).nome.compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QList<int> DescrizioneEditor::ordineColonne() const
{
    // Maps each list slot to a column index. Fields take their posizioneElenco slot; fields with
    // an out-of-range or already-taken position, then the computed columns, fill the free slots
    // left to right. For example, three fields at positions 2, 2 and -1 plus one computed column
    // (n = 4) give [1,2,0,3].
    const int n = campi.size() + aggiunte.size();
    QList<int> ordine(n, -1);
    QList<int> senzaPosto;
    for (int c = 0; c < campi.size(); ++c) {
        const int p = campi.at(c).posizioneElenco;
        if (p >= 0 && p < n && ordine.at(p) < 0)
            ordine[p] = c;
        else
            senzaPosto << c;
    }
    for (int k = 0; k < aggiunte.size(); ++k)
        senzaPosto << campi.size() + k;
    for (int g = 0, i = 0; g < n && i < senzaPosto.size(); ++g)
        if (ordine.at(g) < 0)
            ordine[g] = senzaPosto.at(i++);
    return ordine;
}

DescrizioneEditor NuovaDescrizione(const QString& nomeForm, const QString& tabella, const QString& descrizioneDato,
                                   const QString& titolo, int larghezzaMinima, int altezzaMinima)
{
    DescrizioneEditor d;
    d.nomeForm = nomeForm;
    d.tabella = tabella;
    d.descrizioneDato = descrizioneDato;
    d.titolo = titolo;
    d.larghezzaMinima = larghezzaMinima;
    d.altezzaMinima = altezzaMinima;
    return d;
}

CampoTabella CampoConCasella(const QString& nome, const QString& etichetta, int lunghezza, bool maiuscolo,
                             const QString& intestazione, int larghezzaColonna, int riga, int colonna)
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

CampoTabella CampoSenzaCasella(const QString& nome, TipoValore valore, const QString& intestazione,
                               int larghezzaColonna, Allineamento allineamento)
{
    CampoTabella c;
    c.nome = nome;
    c.valore = valore;
    c.visibile = false;
    c.intestazione = intestazione;
    c.larghezzaColonna = larghezzaColonna;
    c.allineamento = allineamento;
    return c;
}

ControlloCasella ControlloConMessaggio(int casella, std::function<bool(const ControlloreEditor&)> fallisce,
                                       const QString& messaggio, bool soloInModifica)
{
    return {casella, std::move(fallisce), [messaggio](const ControlloreEditor&) { return messaggio; },
            soloInModifica};
}

QList<ControlloCasella> ControlliPredefiniti(const DescrizioneEditor& d)
{
    return {ControlloConMessaggio(
                1,
                [](const ControlloreEditor& c) {
                    // The code and the description must come together. Box 1 fails when only the
                    // description is typed, and box 2 fails when only the code is typed.
                    return ControlloreEditor::vuoto(c.valore(1)) && !ControlloreEditor::vuoto(c.valore(2));
                },
                QStringLiteral("Indicare il CODICE de") + d.descrizioneDato),
            ControlloConMessaggio(
                2,
                [](const ControlloreEditor& c) {
                    return !ControlloreEditor::vuoto(c.valore(1)) && ControlloreEditor::vuoto(c.valore(2));
                },
                QStringLiteral("Indicare la DESCRIZIONE de") + d.descrizioneDato)};
}

QString TestoCodiceQuattroCifre(const QVariant& valore)
{
    // The value is truncated to a whole number and padded with zeros to at least four digits. For
    // example, 7 becomes "0007".
    const qint64 n = qint64(NumeroDa(ValoreCampo(valore)).valore.reale());
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

QString ModelloRicerca(const QString& testo)
{
    QString m;
    m.reserve(testo.size() + 1);
    for (const QChar ch : testo) {
        if (ch == QLatin1Char('\\') || ch == QLatin1Char('%') || ch == QLatin1Char('_')) {
            m += QLatin1Char('\\');
            m += ch;
        } else if (ch == QLatin1Char('*')) {
            m += QLatin1Char('%');
        } else {
            m += ch;
        }
    }
    m += QLatin1Char('%');
    return m;
}

// ---------------------------------------------------------------- controller

namespace {

QString campoSql(const QString& nome) { return IdentificatoreSql(nome); }

// A stored value as a box shows it: a number by NumeroDa, a text as it stands, blank as "".
QString testoDaValore(const CampoTabella& campo, const QVariant& v)
{
    // Integer fields and non-free box types show a null as an empty box rather than a formatted
    // number.
    if (campo.valore == TipoValore::Intero || campo.tipo != TipoCampo::Libero) {
        if (v.isNull())
            return QString();
        return NumeroDa(ValoreCampo(v)).valore.testo();
    }
    const QString t = TestoCampo(ValoreCampo(v), QString());
    // Text that is only whitespace shows as empty; any other text is kept untrimmed.
    return t.trimmed().isEmpty() ? QString() : t;
}

} // namespace

ControlloreEditor::ControlloreEditor(DescrizioneEditor descrizione) : d_(std::move(descrizione))
{
    valori_.resize(d_.campi.size());
    colonnaOrdine_ = d_.colonnaOrdine;
    crescente_ = d_.crescente;
    // A table name that fails NomeTabellaValido leaves this empty. apri, caricaElenco and
    // contaRecord then fail, and righeConChiave finds nothing.
    tabellaSql_ = NomeTabellaValido(d_.tabella) ? IdentificatoreSql(d_.tabella) : QString();
}

bool ControlloreEditor::apri(bool elenca)
{
    colonnaOrdine_ = d_.colonnaOrdine;
    crescente_ = d_.crescente;
    // Forgets the last sort click, so the first ordina after opening always reloads.
    ultimaColonnaClic_ = -1;
    ultimoVersoClic_ = -1;
    bool ok = !tabellaSql_.isEmpty();
    if (ok) {
        QSqlQuery q(ConnessioneCondivisa());
        // LIMIT 0 reads only the column names. Every described field must exist in the table, or
        // the editor falls back to an empty list and apri returns false.
        ok = q.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(tabellaSql_));
        if (ok) {
            const QSqlRecord r = q.record();
            for (const CampoTabella& c : std::as_const(d_.campi))
                if (r.indexOf(c.nome) < 0) {
                    ok = false;
                    break;
                }
        }
    }
    if (!ok) {
        modo_ = Elenco;
        righe_.clear();
        rowid_.clear();
        totale_ = 0;
        return false;
    }
    // With elenca false, the values and search are reset and the total counted, but righe_ is left
    // as it was.
    if (elenca) {
        pulisci();
    } else {
        preparaElenco();
        contaRecord();
    }
    return true;
}

void ControlloreEditor::preparaElenco()
{
    modo_ = Elenco;
    svuotaValori();
    ricerca_.clear();
    rigaCaricata_ = 0;
}

void ControlloreEditor::pulisci()
{
    preparaElenco();
    caricaElenco();
    contaRecord();
}

QString ControlloreEditor::valore(int casella) const
{
    // Box numbers are 1-based. Any number outside the fields reads "" and writes nothing.
    const int c = casella - 1;
    return c >= 0 && c < valori_.size() ? valori_.at(c) : QString();
}

void ControlloreEditor::impostaValore(int casella, const QString& testo)
{
    const int c = casella - 1;
    if (c >= 0 && c < valori_.size())
        valori_[c] = testo;
}

QString ControlloreEditor::valoreCampo(const QString& nome) const { return valore(d_.colonnaDi(nome) + 1); }

void ControlloreEditor::impostaValoreCampo(const QString& nome, const QString& testo)
{
    impostaValore(d_.colonnaDi(nome) + 1, testo);
}

void ControlloreEditor::svuotaValori(int da, int a)
{
    // An upper bound of 0 or less means "to the last value", and a lower bound below 1 is raised
    // to 1.
    if (a <= 0)
        a = valori_.size();
    for (int i = qMax(1, da); i <= qMin(a, int(valori_.size())); ++i)
        valori_[i - 1].clear();
}

// ---------------------------------------------------------------- search and list

void ControlloreEditor::digitato(int casella, const QString& testo)
{
    impostaValore(casella, testo);
    // Outside the list mode, typing only stores the value. In list mode, the typed box also
    // becomes the sort column and the list reloads.
    if (modo_ != Elenco)
        return;
    if (casella >= 1 && casella <= d_.campi.size())
        colonnaOrdine_ = casella - 1;
    if (d_.ricerca == RicercaElenco::SullaColonnaOrdine)
        ricerca_ = testo;
    caricaElenco();
}

void ControlloreEditor::impostaRicerca(const QString& testo)
{
    ricerca_ = testo;
    caricaElenco();
}

bool ControlloreEditor::ordina(int colonna, bool crescente, bool ricarica)
{
    // The sort state is updated even when the click repeats the last one. The repeat returns false
    // without reloading.
    if (colonna < 0 || colonna >= d_.campi.size())
        return false;
    colonnaOrdine_ = colonna;
    crescente_ = crescente;
    if (colonna == ultimaColonnaClic_ && int(crescente) == ultimoVersoClic_)
        return false;
    ultimaColonnaClic_ = colonna;
    ultimoVersoClic_ = int(crescente);
    if (ricarica)
        caricaElenco();
    return true;
}

void ControlloreEditor::ordinaRighe(const std::function<bool(int, int)>& prima)
{
    // Stably sorts a permutation of row indexes, then rebuilds righe_ and rowid_ together so they
    // stay aligned. The comparator gets indexes into the old order and may read rows through
    // testoCella, because righe_ is replaced only after sorting.
    QList<int> indici(righe_.size());
    for (int i = 0; i < indici.size(); ++i)
        indici[i] = i;
    std::stable_sort(indici.begin(), indici.end(), prima);
    QList<QVariantList> righe;
    QList<qint64> id;
    for (int i : std::as_const(indici)) {
        righe << righe_.at(i);
        id << rowid_.at(i);
    }
    righe_ = righe;
    rowid_ = id;
}

void ControlloreEditor::impostaFiltro(const QString& nome, const Filtro& filtro)
{
    // A filter with the same name replaces the old one.
    filtri_.insert(nome, filtro);
}

void ControlloreEditor::rimuoviFiltro(const QString& nome) { filtri_.remove(nome); }

QString ControlloreEditor::condizioniElenco(QVariantList& valori) const
{
    QStringList condizioni;
    auto simile = [&](const QString& campo, const QString& testo) {
        condizioni << QStringLiteral("%1 LIKE ? ESCAPE '\\'").arg(campoElenco(campo));
        valori << ModelloRicerca(testo);
    };
    if (d_.ricerca == RicercaElenco::SullaColonnaOrdine) {
        if (!ricerca_.isEmpty() && colonnaOrdine_ >= 0 && colonnaOrdine_ < d_.campi.size())
            simile(d_.campi.at(colonnaOrdine_).nome, ricerca_);
    } else {
        // Only the first caselle fields are used, each when searchable and its trimmed box text is
        // non-empty. Several boxes combine with AND.
        for (int i = 1; i <= d_.caselle && i <= d_.campi.size(); ++i) {
            const CampoTabella& c = d_.campi.at(i - 1);
            const QString t = valore(i).trimmed();
            if (c.ricercabile && !t.isEmpty())
                simile(c.nome, t);
        }
    }
    // IniziaCon reuses the LIKE prefix pattern. Every other case binds the filter's value as it
    // stands, in the same order as its "?".
    for (const Filtro& f : filtri_) {
        const QString campo = campoElenco(f.campo);
        switch (f.confronto) {
        case Confronto::Uguale:
            condizioni << campo + QStringLiteral(" = ?");
            valori << f.valore;
            break;
        case Confronto::Diverso:
            condizioni << campo + QStringLiteral(" <> ?");
            valori << f.valore;
            break;
        case Confronto::IniziaCon:
            simile(f.campo, f.valore.toString());
            break;
        case Confronto::Maggiore:
            condizioni << campo + QStringLiteral(" > ?");
            valori << f.valore;
            break;
        case Confronto::MaggioreOUguale:
            condizioni << campo + QStringLiteral(" >= ?");
            valori << f.valore;
            break;
        case Confronto::MinoreOUguale:
            condizioni << campo + QStringLiteral(" <= ?");
            valori << f.valore;
            break;
        }
    }
    if (condizioni.isEmpty())
        return QString();
    // Each condition is wrapped in parentheses and joined with AND. The bound values follow the
    // same order.
    return QStringLiteral(" WHERE (") + condizioni.join(QStringLiteral(") AND (")) + QStringLiteral(")");
}

QString ControlloreEditor::campoElenco(const QString& nome) const
{
    // When a join is appended to the table, names are prefixed with the table so that columns
    // shared with the joined table stay unambiguous.
    return d_.unioneElenco.isEmpty() ? campoSql(nome) : tabellaSql_ + QLatin1Char('.') + campoSql(nome);
}

// The result columns are the fields, then rowid at index campi.size(), then the expression columns
// in field order. caricaElenco and formatoColonna rely on this layout.
QString ControlloreEditor::sqlElenco(QVariantList* valori) const
{
    QStringList nomi;
    for (const CampoTabella& c : d_.campi)
        nomi << campoElenco(c.nome);
    const QString rowid = d_.unioneElenco.isEmpty() ? QStringLiteral("rowid") : tabellaSql_ + QStringLiteral(".rowid");
    nomi << rowid;
    for (const CampoTabella& c : d_.campi)
        if (!c.espressioneElenco.isEmpty())
            nomi << c.espressioneElenco;
    QVariantList v;
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(nomi.join(QStringLiteral(", ")), tabellaSql_ + d_.unioneElenco);
    sql += condizioniElenco(v);
    // Rows are ordered by the chosen column, then an optional ascending secondary column, then
    // rowid. The rowid tie-break keeps rows with equal keys in the same order between loads.
    if (colonnaOrdine_ >= 0 && colonnaOrdine_ < d_.campi.size())
    {
        sql += QStringLiteral(" ORDER BY %1 %2")
                   .arg(campoElenco(d_.campi.at(colonnaOrdine_).nome),
                        crescente_ ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        const int seconda = d_.ordineSecondario;
        if (seconda >= 0 && seconda < d_.campi.size() && seconda != colonnaOrdine_)
            sql += QStringLiteral(", %1 ASC").arg(campoElenco(d_.campi.at(seconda).nome));
        sql += QStringLiteral(", ") + rowid;
    }
    else
        sql += QStringLiteral(" ORDER BY ") + rowid;
    if (valori)
        *valori = v;
    return sql;
}

bool ControlloreEditor::caricaElenco()
{
    // The rows are cleared first, so a failed query leaves an empty list.
    righe_.clear();
    rowid_.clear();
    if (tabellaSql_.isEmpty())
        return false;
    QVariantList valori;
    const QString sql = sqlElenco(&valori);
    ErroriPasso errori;
    QList<QVariantList> lette = RighePasso(sql, valori, errori);
    if (!errori.vuoto())
        return false;
    // The rows are kept as read (fields, row number, the values of the columns shown through
    // an expression): nothing is copied or allocated again.
    const int n = d_.campi.size();
    rowid_.reserve(lette.size());
    for (const QVariantList& q : std::as_const(lette))
        rowid_ << q.value(n).toLongLong();
    righe_ = std::move(lette);
    return true;
}

bool ControlloreEditor::contaRecord()
{
    if (tabellaSql_.isEmpty())
        return false;
    ErroriPasso errori;
    // The total counts the whole table, ignoring search and filters. testoTotale therefore shows
    // listed/total, such as "12/340".
    const QVariant totale = ValorePasso(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabellaSql_), {}, errori);
    if (!errori.vuoto())
        return false;
    totale_ = totale.toInt();
    return true;
}

QString ControlloreEditor::testoTotale() const
{
    return QString::number(righeElencate()) + QLatin1Char('/') + QString::number(totale_);
}

std::function<QString(int)> ControlloreEditor::formatoColonna(int c) const
{
    if (c < 0)
        return [](int) { return QString(); };
    // Columns past the fields are computed columns, numbered k = c - campi.size(). The returned
    // functions capture this, so they are only valid while the controller lives.
    if (c >= d_.campi.size()) {
        const int k = c - d_.campi.size();
        if (k >= d_.aggiunte.size() || !d_.aggiunte.at(k).testo)
            return [](int) { return QString(); };
        return [this, k](int r) { return d_.aggiunte.at(k).testo(*this, r); };
    }
    const CampoTabella& campo = d_.campi.at(c);
    if (!campo.espressioneElenco.isEmpty()) {
        // Its value follows the fields, the row number and the expressions before it.
        int indice = d_.campi.size() + 1;
        for (int i = 0; i < c; ++i)
            indice += d_.campi.at(i).espressioneElenco.isEmpty() ? 0 : 1;
        return [this, indice](int r) { return righe_.at(r).value(indice).toString(); };
    }
    // The precedence is expression column, then the field's testoElenco, then plain text, then a
    // formatted number.
    if (campo.testoElenco)
        return [this, c, &campo](int r) { return campo.testoElenco(righe_.at(r).at(c)); };
    if (campo.valore == TipoValore::Testo)
        return [this, c](int r) { return TestoCampo(ValoreCampo(righe_.at(r).at(c)), QString()); };
    return [this, c](int r) { return NumeroDa(ValoreCampo(righe_.at(r).at(c))).valore.testo(); };
}

QString ControlloreEditor::testoCella(int r, int c) const
{
    // A row outside the list gives an empty text.
    if (r < 0 || r >= righe_.size())
        return QString();
    return formatoColonna(c)(r);
}

QStringList ControlloreEditor::testiColonna(int c) const
{
    // The formatter is chosen once per column, not once per cell.
    const std::function<QString(int)> formato = formatoColonna(c);
    QStringList testi;
    testi.reserve(righe_.size());
    for (int r = 0; r < righe_.size(); ++r)
        testi << formato(r);
    return testi;
}

qint32 ControlloreEditor::coloreRiga(int r) const
{
    if (r < 0 || r >= righe_.size())
        return 0;
    // The first field marked colore gives the row colour. With no such field, or an invalid row,
    // the result is 0.
    for (int c = 0; c < d_.campi.size(); ++c)
        if (d_.campi.at(c).colore)
            return NumeroCome<qint32>(ValoreCampo(righe_.at(r).at(c)), 0);
    return 0;
}

// ---------------------------------------------------------------- key lookup

QString ControlloreEditor::condizioneChiave(QVariantList& valori) const
{
    QStringList condizioni;
    // Each key box becomes "field = ?". Integer fields bind the truncated number and others the
    // trimmed text. Boxes outside the fields are skipped; if none remain, the condition is empty.
    for (int casella : d_.chiave) {
        const int c = casella - 1;
        if (c < 0 || c >= d_.campi.size())
            continue;
        const CampoTabella& campo = d_.campi.at(c);
        condizioni << campoSql(campo.nome) + QStringLiteral(" = ?");
        if (campo.valore == TipoValore::Intero)
            valori << QVariant(qint64(NumeroDa(ValoreCampo(valore(casella).trimmed())).valore.reale()));
        else
            valori << valore(casella).trimmed();
    }
    return condizioni.join(QStringLiteral(" AND "));
}

QList<qint64> ControlloreEditor::righeConChiave() const
{
    QList<qint64> ids;
    QVariantList valori;
    const QString cond = condizioneChiave(valori);
    if (tabellaSql_.isEmpty() || cond.isEmpty())
        return ids;
    ErroriPasso errori;
    for (const QVariantList& r :
         RighePasso(QStringLiteral("SELECT rowid FROM %1 WHERE %2 ORDER BY rowid").arg(tabellaSql_, cond), valori, errori))
        ids << r.value(0).toLongLong();
    return ids;
}

int ControlloreEditor::cercaChiave()
{
    const QList<qint64> ids = righeConChiave();
    // Exactly one match reloads that row from the table into every value and switches to
    // Variazione.
    if (ids.size() == 1) {
        QStringList nomi;
        for (const CampoTabella& c : std::as_const(d_.campi))
            nomi << campoSql(c.nome);
        ErroriPasso errori;
        const QList<QVariantList> riga = RighePasso(
            QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(nomi.join(QStringLiteral(", ")), tabellaSql_),
            {ids.first()}, errori);
        if (!riga.isEmpty()) {
            modo_ = Variazione;
            rigaCaricata_ = ids.first();
            for (int c = 0; c < d_.campi.size(); ++c)
                valori_[c] = testoDaValore(d_.campi.at(c), riga.first().value(c));
            return 1;
        }
    }
    // With zero or several matches the mode becomes Inserimento: the key boxes are kept and the
    // other boxes blanked. Fields beyond caselle are left untouched. The count returned lets the
    // caller tell 0 from many.
    modo_ = Inserimento;
    rigaCaricata_ = 0;
    for (int i = 1; i <= d_.caselle; ++i)
        if (!d_.chiave.contains(i))
            impostaValore(i, QString());
    return ids.size();
}

bool ControlloreEditor::caricaRiga(int r)
{
    if (r < 0 || r >= righe_.size())
        return false;
    for (int c = 0; c < d_.campi.size(); ++c) {
        // Boxes take the list's display text, trimmed (for example a formatted date or code).
        // Hidden fields take the stored value through testoDaValore.
        if (c < d_.caselle)
            valori_[c] = testoCella(r, c).trimmed();
        else
            valori_[c] = testoDaValore(d_.campi.at(c), righe_.at(r).at(c));
    }
    rigaCaricata_ = rowid_.at(r);
    modo_ = Variazione;
    return true;
}

// ---------------------------------------------------------------- checks

int ControlloreEditor::controllaCampo(int casella) const
{
    for (const ControlloCasella& k : d_.controlli) {
        if (k.casella != casella || !k.fallisce)
            continue;
        // Checks marked soloInModifica are skipped while listing.
        if (k.soloInModifica && modo_ == Elenco)
            continue;
        if (k.fallisce(*this))
            return casella;
    }
    return 0;
}

int ControlloreEditor::controllaTutti() const
{
    // Walks every field, not only the boxes, and returns the first failing box number, or 0 when
    // all pass.
    for (int i = 1; i <= d_.campi.size(); ++i)
        if (const int e = controllaCampo(i))
            return e;
    return 0;
}

QString ControlloreEditor::messaggioErrore(int esito) const
{
    // The check is re-evaluated, so a message appears only if it still fails; the first matching
    // check wins.
    for (const ControlloCasella& k : d_.controlli)
        if (k.casella == esito && k.fallisce && (!k.soloInModifica || modo_ != Elenco) && k.fallisce(*this))
            return k.messaggio ? k.messaggio(*this) : QString();
    return QString();
}

void ControlloreEditor::mostraErroreCampo(int esito) const
{
    if (esito <= 0)
        return;
    // The box number goes into the title, such as "ERRORE N. 2".
    MsgBox(messaggioErrore(esito), Pulsanti::Ok, Icona::Critica, QStringLiteral("ERRORE N. ") + QString::number(esito));
}

bool ControlloreEditor::carattereChiaveAmmesso(int codice)
{
    // Besides the five listed codes, only digits and uppercase letters pass; lowercase codes are
    // refused.
    switch (codice) {
    case 8:
    case 13:
    case 16:
    case 17:
    case 27:
        return true;
    default:
        return (codice >= '0' && codice <= '9') || (codice >= 'A' && codice <= 'Z');
    }
}

QString ControlloreEditor::messaggioCarattereChiave()
{
    return QStringLiteral("Il Codice non può contenere spazi o questi caratteri:\n"
                          "    | = [ ] ( ) ; , + - ? ! £ $ % & ^ < > # ");
}

// ---------------------------------------------------------------- store and delete

QVariant ControlloreEditor::valoreDaScrivere(int colonna) const
{
    // Integer fields are written as the truncated number. Empty text becomes one blank only where
    // spazioSeVuoto asks for it.
    const CampoTabella& campo = d_.campi.at(colonna);
    const QString t = valori_.at(colonna).trimmed();
    if (campo.valore == TipoValore::Intero)
        return QVariant(qint64(NumeroDa(ValoreCampo(t)).valore.reale()));
    if (t.isEmpty() && campo.spazioSeVuoto)
        return QStringLiteral(" ");
    return t;
}

bool ControlloreEditor::scriviRiga(qint64 rowid, QString& errore, qint32& numero)
{
    QStringList nomi, segni;
    QVariantList valori;
    for (int c = 0; c < d_.campi.size(); ++c) {
        // Fields with scritto false are left out of both UPDATE and INSERT, so their stored value
        // never changes here.
        if (!d_.campi.at(c).scritto)
            continue;
        nomi << campoSql(d_.campi.at(c).nome);
        valori << valoreDaScrivere(c);
    }
    QString sql;
    // A positive rowid updates that row, with the rowid bound last for the WHERE. Otherwise a new
    // row is inserted.
    if (rowid > 0) {
        for (const QString& n : std::as_const(nomi))
            segni << n + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(tabellaSql_, segni.join(QStringLiteral(", ")));
        valori << rowid;
    } else {
        for (int i = 0; i < nomi.size(); ++i)
            segni << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tabellaSql_, nomi.join(QStringLiteral(", ")), segni.join(QStringLiteral(", ")));
    }
    ErroriPasso errori;
    if (!EseguiPasso(sql, valori, errori)) {
        const ErroreDb e = PrimoErrore(errori);
        numero = e.numero;
        errore = e.descrizione;
        return false;
    }
    if (rowid > 0) {
        ultimoInserito_ = 0;
        rigaCaricata_ = rowid;
    } else {
        // last_insert_rowid is read on the same connection right after the insert, and that row
        // becomes the loaded one.
        ultimoInserito_ = ValorePasso(QStringLiteral("SELECT last_insert_rowid()"), {}, errori).toLongLong();
        rigaCaricata_ = ultimoInserito_;
    }
    return true;
}

void ControlloreEditor::mostraErroreDb(qint32 numero, const QString& descrizione) const
{
    MsgBox(QStringLiteral("ERRORE\n") + QString::number(numero) + QStringLiteral(" - ") + descrizione);
}

bool ControlloreEditor::memorizza()
{
    errore_ = {};
    // The confirm check runs before any transaction. On failure its message is shown and nothing
    // is written.
    if (d_.controlloConferma) {
        const QString m = d_.controlloConferma(*this);
        if (!m.isEmpty()) {
            MsgBox(m);
            return false;
        }
    }
    if (d_.primaDiScrivere)
        d_.primaDiScrivere(*this);
    // The loaded row is saved so a failed write can restore it.
    const qint64 caricataPrima = rigaCaricata_;
    Transazione t;
    QString descrizione;
    qint32 numero = 0;
    bool ok = t.Attiva();
    if (!ok) {
        const QList<ErroreDb> e = ErroriAdo();
        numero = e.isEmpty() ? ErroreGenerico : e.first().numero;
        descrizione = e.isEmpty() ? QStringLiteral("database non disponibile") : e.first().descrizione;
    }
    if (ok) {
        const QList<qint64> ids = righeConChiave();
        qint64 bersaglio = 0;
        // casellaCodice names a box holding a rowid. That rowid is targeted only if it still
        // carries the key; otherwise the write becomes an insert.
        const QString codice = d_.casellaCodice > 0 ? valore(d_.casellaCodice).trimmed() : QString();
        if (!codice.isEmpty() && d_.casellaCodice > 0) {
            // The row on show, when it still has this key; otherwise a new row: another row of
            // the same key is never overwritten.
            const qint64 n = qint64(NumeroDa(ValoreCampo(codice)).valore.reale());
            if (ids.contains(n))
                bersaglio = n;
        } else if (ids.size() == 1) {
            bersaglio = ids.first();
        } else if (ids.size() > 1 && d_.regola != RegolaChiave::CampoIdentificativo) {
            bersaglio = ids.last();
        }
        if (d_.soloInserimento)
            bersaglio = 0;   // a quick insert only ever adds: an existing key is refused
        if (!d_.consentiInserimento)
            // A change-only editor writes the row it loaded, never another of the same key.
            bersaglio = ids.contains(rigaCaricata_) ? rigaCaricata_ : 0;
        // No target in a change-only editor is reported as a constraint error, without writing.
        if (bersaglio == 0 && !d_.consentiInserimento) {
            ok = false;
            numero = ErroreVincolo;
            descrizione = QStringLiteral("la riga non esiste più");
        } else {
            ok = scriviRiga(bersaglio, descrizione, numero);
        }
    }
    // Linked rows are written in the same transaction, so their failure also undoes the main row.
    if (ok && d_.scriviCollegati) {
        ok = d_.scriviCollegati(*this, descrizione);
        if (!ok && numero == 0)
            numero = ErroreVincolo;
    }
    if (ok && !t.Conferma()) {
        ok = false;
        const QList<ErroreDb> e = ErroriAdo();
        numero = e.isEmpty() ? ErroreGenerico : e.first().numero;
        descrizione = e.isEmpty() ? QString() : e.first().descrizione;
    }
    if (!ok) {
        // On any failure the transaction is rolled back, the loaded row restored, and the error
        // kept in errore_ and shown.
        t.Annulla();
        rigaCaricata_ = caricataPrima;
        ultimoInserito_ = 0;
        errore_ = {numero, descrizione, 0};
        mostraErroreDb(numero, descrizione);
    }
    return ok;
}

bool ControlloreEditor::elimina()
{
    errore_ = {};
    // Only a "Si" answer goes on; any other answer returns false with no error recorded.
    if (MsgBox(QStringLiteral("Confermi la cancellazione de") + d_.descrizioneDato, Pulsanti::SiNo, Icona::Domanda,
               QStringLiteral("CANCELLAZIONE DATO"), 2)
        != Risposta::Si)
        return false;
    const QList<qint64> ids = righeConChiave();
    qint64 bersaglio = 0;
    const QString codice = d_.casellaCodice > 0 ? valore(d_.casellaCodice).trimmed() : QString();
    // The target is chosen as in memorizza but without the several-match fallback. An ambiguous or
    // missing key returns false, showing nothing.
    if (!codice.isEmpty()) {
        const qint64 n = qint64(NumeroDa(ValoreCampo(codice)).valore.reale());
        if (ids.contains(n))
            bersaglio = n;
    } else if (ids.size() == 1) {
        bersaglio = ids.first();
    }
    if (bersaglio == 0)
        return false;

    Transazione t;
    QString descrizione;
    qint32 numero = 0;
    bool ok = t.Attiva();
    if (ok) {
        ErroriPasso errori;
        ok = EseguiPasso(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(tabellaSql_), {bersaglio}, errori);
        if (!ok) {
            const ErroreDb e = PrimoErrore(errori);
            numero = e.numero;
            descrizione = e.descrizione;
        }
    }
    // Linked rows are deleted after the main row, in the same transaction.
    if (ok && d_.eliminaCollegati)
        ok = d_.eliminaCollegati(*this, descrizione);
    if (ok)
        ok = t.Conferma();
    if (!ok) {
        t.Annulla();
        // A zero number means the failure came from the linked delete or the commit. The number,
        // and a missing description, are then taken from the ADO errors.
        if (numero == 0) {
            const QList<ErroreDb> e = ErroriAdo();
            numero = e.isEmpty() ? ErroreGenerico : e.first().numero;
            if (descrizione.isEmpty() && !e.isEmpty())
                descrizione = e.first().descrizione;
        }
        errore_ = {numero, descrizione, 0};
        mostraErroreDb(numero, descrizione);
        return false;
    }
    // On success the loaded row is cleared; the list is not reloaded here.
    rigaCaricata_ = 0;
    return true;
}

} // namespace brelta
