/*
 * Checks and stores the athletes of an import row by row. The query helpers run bound SQL on the
 * shared connection and turn every database failure into an ErroreImportazione carrying "number -
 * description". CaricaLivelli fills the exclusive programmes and the category levels; until it
 * runs both lists are empty and every level lookup gives 0. SalvaAtleta settles the card, rejects
 * clashes with same-name athletes or with the card's holder, inserts or updates the athlete, and
 * then runs the exclusive-programme or podium-block checks. Each rejection adds to the message,
 * sets the row's error and returns whatever segnala returns.
 */
#include "exchange/ControlliAtleta.h"

#include "competitions/Tessere.h"
#include "foundations/Archivi.h"
#include "foundations/Database.h"
#include "foundations/Globali.h"
#include "foundations/Messaggi.h"
#include "foundations/Valori.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace brelta {

namespace {

[[noreturn]] void lancia(const QSqlError& e)
{
    const ErroreDb d = ErroreDaSql(e);
    throw ErroreImportazione(QString::number(d.numero) + QStringLiteral(" - ") + d.descrizione);
}

// Runs one statement on the shared connection, binding valori by position in order, and returns
// the executed query. A closed connection, a failed prepare or a failed exec throws instead.
// Forward-only is enough because callers read the rows once, in order.
QSqlQuery prepara(const QString& sql, const QVariantList& valori)
{
    QSqlDatabase db = ConnessioneCondivisa();
    if (!db.isOpen())
        throw ErroreImportazione(QString::number(ErroreOggettoChiuso) + QStringLiteral(" - Database non aperto"));
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        lancia(q.lastError());
    for (const QVariant& v : valori)
        q.addBindValue(v);
    if (!q.exec())
        lancia(q.lastError());
    return q;
}

// A table name cannot be a bound value. It is checked with NomeTabellaValido before it is quoted
// into SQL, and an invalid name throws.
QString tabellaAtleti()
{
    const QString t = QStringLiteral("Atleta_") + SuffissoProgrammaStagione();
    if (!NomeTabellaValido(t))
        throw ErroreImportazione(QString::number(ErroreTabellaInesistente) + QStringLiteral(" - Tabella ") + t
                                 + QStringLiteral(" non valida"));
    return IdentificatoreSql(t);
}

bool tabellaEsiste(const QString& nome)
{
    // Looks the name up in SQLite's catalog; any row at all means the table exists.
    return !InterrogaImportazione(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                                  {nome})
                .isEmpty();
}

QString testo(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Level of the first entry with this code, or 0 for a code not in the list. For example, looking
// up "X" in {("X",3)} gives 3, while "Y" gives 0.
int livelloDi(const QList<CodiceLivello>& elenco, const QString& codice)
{
    for (const CodiceLivello& c : elenco)
        if (c.codice == codice)
            return c.livello;
    return 0;
}

} // namespace

// Each row is returned as a list of values in column order. An error that ends the loop early is
// thrown after the loop, so a partial result is never returned as complete.
QList<QVariantList> InterrogaImportazione(const QString& sql, const QVariantList& valori)
{
    QSqlQuery q = prepara(sql, valori);
    QList<QVariantList> righe;
    const int campi = q.record().count();
    while (q.next()) {
        QVariantList riga;
        riga.reserve(campi);
        for (int i = 0; i < campi; ++i)
            riga.append(q.value(i));
        righe.append(riga);
    }
    if (q.lastError().isValid())
        lancia(q.lastError());
    return righe;
}

void EseguiImportazione(const QString& sql, const QVariantList& valori)
{
    // The executed query is discarded; only failures matter here and they throw.
    prepara(sql, valori);
}

// Both lists are cleared first, so a reload does not duplicate entries. With the database closed,
// or the programme table unreadable, no programme counts as exclusive.
void ControlliAtleta::CaricaLivelli()
{
    ProgrammiEsclusivi.clear();
    LivelliCategorie.clear();
    if (Proc().DatabaseAperto) {
        try {
            for (const QVariantList& r : InterrogaImportazione(
                     QStringLiteral("SELECT ProCodice, ProLivello FROM Programma WHERE ProEslcusiva = 1 ORDER BY ProCodice")))
                ProgrammiEsclusivi.append({testo(r.value(0)), NumeroCome<qint32>(ValoreCampo(r.value(1)))});
        } catch (const ErroreImportazione&) {
            // A programme table that cannot be read leaves no exclusive programme.
        }
    }
    const RecordParametriProgramma& p = Proc().ParametriProgramma;
    // Only the first NumCategorie categories are read, never more than MaxCategorieProgramma. A
    // category that cannot be loaded gets level 0. Each load overwrites Proc().CategoriaCorrente.
    for (int j = 0; j < p.NumCategorie && j < MaxCategorieProgramma; ++j) {
        const QString codice = p.Categoria[size_t(j)];
        const int livello = CaricaCategoriaCorrente(codice) ? Proc().CategoriaCorrente.CatLivello : 0;
        LivelliCategorie.append({codice, livello});
    }
}

// An athlete already stored with the same name, club and birth days keeps the earliest such card
// by rowid. Only when there is none is a new card generated, and an empty new card throws.
QString ControlliAtleta::AssegnaTessera(const RigaRicevuta& riga, qint32 codiceSocieta) const
{
    const QString tabella = tabellaAtleti();
    const auto righe = InterrogaImportazione(QStringLiteral("SELECT AtlCodice FROM ") + tabella
                                                 + QStringLiteral(" WHERE AtlDescrizione = ? AND AtlSocieta = ? "
                                                                  "AND AtlData = ? ORDER BY rowid LIMIT 1"),
                                             {riga.NomeRiga, codiceSocieta, riga.GiorniNascitaRiga});
    if (!righe.isEmpty())
        return testo(righe.first().value(0));
    // The one generator of cards, shared with the athletes screen and the table import.
    const QString tessera = NuovaTessera(QStringLiteral("Atleta_") + SuffissoProgrammaStagione());
    if (tessera.isEmpty())
        throw ErroreImportazione(QString::number(ErroreInatteso) + QStringLiteral(" - Nuova tessera non assegnata"));
    return tessera;
}

// Up to four excluded programme codes of the category, with blank ones dropped. A category that
// cannot be loaded gives an empty list.
QStringList ControlliAtleta::CaricaProgrammiEsclusi(const QString& categoria) const
{
    QStringList codici;
    if (!CaricaCategoriaCorrente(categoria))
        return codici;
    const RecordCategoria& c = Proc().CategoriaCorrente;
    for (const QString& codice : {c.CatNoProgr1, c.CatNoProgr2, c.CatNoProgr3, c.CatNoProgr4})
        if (!codice.trimmed().isEmpty())
            codici.append(codice);
    return codici;
}

QString ControlliAtleta::ProgrammaGiaDisputato(const QStringList& codici, const QString& tessera) const
{
    // The last two digits of the year, so 2024 gives "24" and a table name such as
    // "Punteggi_X_24".
    const QString anno = QString::number(Proc().GaraAttiva.BasAnno).right(2);
    for (const QString& codice : codici) {
        // The active programme is never checked against itself.
        if (codice.isEmpty() || codice == Proc().GaraAttiva.BasProgramma)
            continue;
        const QString tabella = QStringLiteral("Punteggi_") + codice + u'_' + anno;
        // A programme with no scores table this season has no scores: its total is 0.
        if (!NomeTabellaValido(tabella) || !tabellaEsiste(tabella))
            continue;
        const auto righe = InterrogaImportazione(QStringLiteral("SELECT Sum(WpnPunteggio) FROM ")
                                                     + IdentificatoreSql(tabella)
                                                     + QStringLiteral(" WHERE WpnTessera = ?"),
                                                 {tessera});
        const double totale = righe.isEmpty() ? 0 : ValoreCampo(righe.first().value(0)).reale();
        // The first programme, in list order, where this card has a positive score total is
        // returned; an empty result means none.
        if (static_cast<float>(totale) > 0)
            return codice;
    }
    return {};
}

// Reads the block rows for this name in rowid order, keeping only rows whose club is a number
// equal to codiceSocieta. A row that is not passed sets esito to "sector-category". The first row
// that is passed stops the loop and returns the esito left by the rows before it, which is empty
// when it is the first. For example, R1 not passed and then R2 passed returns R1's text.
QString ControlliAtleta::VerificaBloccoPodio(const QString& nome, qint32 codiceSocieta, const QString& categoriaRiga) const
{
    QString esito;
    const auto righe = InterrogaImportazione(QStringLiteral("SELECT AtlSocieta, AtlSettore, AtlCategoria FROM BlocchiAtleta "
                                                            "WHERE AtlDescrizione = ? ORDER BY rowid"),
                                             {nome});
    for (const QVariantList& r : righe) {
        // A block row without a club (or with one that is no number) belongs to no club.
        const QString societa = TestoCampo(ValoreCampo(r.value(0)), QString()).trimmed();
        bool numero = false;
        const qint64 codice = societa.toLongLong(&numero);
        if (!numero || codice != codiceSocieta)
            continue;
        const QString settore = testo(r.value(1));
        const QString categoria = testo(r.value(2));
        if (BloccoPodioSuperato(settore, categoria, categoriaRiga))
            return esito;
        esito = settore + u'-' + categoria;
    }
    return esito;
}

bool ControlliAtleta::BloccoPodioSuperato(const QString& settore, const QString& categoria,
                                          const QString& categoriaRiga) const
{
    // A block missing its sector or its category is always passed.
    if (settore.trimmed().isEmpty() || categoria.trimmed().isEmpty())
        return true;
    const int a = livelloDi(ProgrammiEsclusivi, Proc().GaraAttiva.BasProgramma);
    const int b = livelloDi(ProgrammiEsclusivi, settore);
    // Exclusive levels decide first: the active programme at level 3 against a block sector at
    // level 2 passes. When they are equal, including both at 0, the category levels decide. Row
    // category level 2 against block category level 3 is not passed; equal levels pass.
    if (a != b)
        return a > b;
    const int c = livelloDi(LivelliCategorie, categoriaRiga);
    const int d = livelloDi(LivelliCategorie, categoria);
    return c >= d;
}

bool ControlliAtleta::SalvaAtleta(RigaRicevuta& riga, QString& messaggio, qint32 codiceSocieta, ConteggiModulo& conteggi,
                                  const bool& interrotta, const Segnalatore& segnala)
{
    const QString lf = QStringLiteral("\n");
    riga.AtletaSalvata = false;
    // An empty card means one is found or generated here. A card that is still empty after that
    // stores nothing and returns false with no message.
    const bool generata = riga.TesseraRiga.isEmpty();
    if (generata)
        riga.TesseraRiga = AssegnaTessera(riga, codiceSocieta);
    if (riga.TesseraRiga.isEmpty())
        return false;
    // Spaces are removed before the length check, so a generated card is judged by its digits
    // only.
    riga.TesseraRiga.remove(u' ');
    // A generated card the field cannot hold (the counter past its digits) is this row's
    // failure: cut, it would be another athlete's card.
    if (generata && riga.TesseraRiga.size() > LarghezzaTesseraAtleta)
        throw ErroreImportazione(QStringLiteral("TESSERA ") + riga.TesseraRiga + QStringLiteral(" OLTRE ")
                                 + QString::number(LarghezzaTesseraAtleta) + QStringLiteral(" CARATTERI"));
    // Card and name as the fields hold them, before they are looked up.
    riga.TesseraRiga = riga.TesseraRiga.left(LarghezzaTesseraAtleta);
    riga.NomeRiga = riga.NomeRiga.left(LarghezzaNomeAtleta);
    const QString tabella = tabellaAtleti();

    // The athlete of this name and club, when there is exactly one, must carry this card.
    const auto omonime = InterrogaImportazione(QStringLiteral("SELECT AtlCodice FROM ") + tabella
                                                   + QStringLiteral(" WHERE AtlDescrizione = ? AND AtlSocieta = ?"),
                                               {riga.NomeRiga, codiceSocieta});
    // The check applies only when there is exactly one namesake in the club. With none, or with
    // several, it is skipped. Cards are compared without regard to case.
    if (omonime.size() == 1) {
        const QString registrata = testo(omonime.first().value(0));
        if (registrata.compare(riga.TesseraRiga, Qt::CaseInsensitive) != 0) {
            messaggio += QStringLiteral("ATLETA CON TESSERA n. ") + lf + registrata;
            riga.ErroreRiga = QStringLiteral("ATLETA CON TESSERA n. ") + registrata;
            return segnala(messaggio, true);
        }
    }

    const auto titolari = InterrogaImportazione(QStringLiteral("SELECT AtlCodice, AtlDescrizione, AtlCategoria, AtlData FROM ")
                                                    + tabella + QStringLiteral(" WHERE AtlCodice = ?"),
                                                {riga.TesseraRiga});
    // No holder of this card means a new athlete to insert; an existing holder must match in name
    // and category.
    const bool nuova = titolari.isEmpty();
    if (!nuova) {
        const QVariantList& t = titolari.first();
        const QString nome = testo(t.value(1));
        const QString categoria = testo(t.value(2));
        const qint32 giorni = NumeroCome<qint32>(ValoreCampo(t.value(3)));
        if (nome != riga.NomeRiga) {
            messaggio += QStringLiteral("TESSERA GIA' ABBINATA A ") + lf + nome;
            riga.ErroreRiga = QStringLiteral("TESSERA GIA' ABBINATA A ") + nome;
            return segnala(messaggio, true);
        }
        if (categoria != riga.CategoriaRiga) {
            const QString cambio = QStringLiteral("da:  '") + categoria + QStringLiteral("'  a:  '") + riga.CategoriaRiga
                + QStringLiteral("'");
            messaggio += QStringLiteral("CAMBIATA LA CATEGORIA") + lf + cambio;
            riga.ErroreRiga = QStringLiteral("CAMBIATA LA CATEGORIA ") + cambio;
            return segnala(messaggio, true);
        }
        // A different birth date is the only clash the user can accept. Answering yes goes on and
        // stores the date from the row.
        if (giorni != riga.GiorniNascitaRiga) {
            const QString cambio = QStringLiteral("da:  '") + TestoData(giorni) + QStringLiteral("'  a:  '")
                + TestoData(riga.GiorniNascitaRiga) + QStringLiteral("'");
            messaggio += QStringLiteral("CAMBIATA LA DATA DI NASCITA") + lf + cambio;
            const Risposta r = MsgBox(messaggio + lf + QStringLiteral("Vuoi sostituirla"), Pulsanti::SiNo, Icona::Domanda,
                                      QStringLiteral("DATA DIVERSA"));
            if (r != Risposta::Si) {
                riga.ErroreRiga = QStringLiteral("CAMBIATA LA DATA DI NASCITA ") + cambio;
                return segnala(messaggio, true);
            }
        }
        // The stored card keeps its own form; the registration uses it too.
        riga.TesseraRiga = testo(t.value(0));
    }

    const QDate& d = riga.DataNascitaRiga;
    // AtlNome is written empty; the birth date is stored both as day, month and year and as the
    // day count.
    if (nuova)
        EseguiImportazione(QStringLiteral("INSERT INTO ") + tabella
                               + QStringLiteral(" (AtlCodice, AtlDescrizione, AtlNome, AtlNatoGG, AtlNatoMM, AtlNatoAA, "
                                                "AtlCategoria, AtlSocieta, AtlData) VALUES (?, ?, '', ?, ?, ?, ?, ?, ?)"),
                           {riga.TesseraRiga, riga.NomeRiga, d.day(), d.month(), d.year(), riga.CategoriaRiga,
                            codiceSocieta, riga.GiorniNascitaRiga});
    else
        // A known athlete takes the importing club; her note text stays.
        EseguiImportazione(QStringLiteral("UPDATE ") + tabella
                               + QStringLiteral(" SET AtlDescrizione = ?, AtlNatoGG = ?, AtlNatoMM = ?, AtlNatoAA = ?, "
                                                "AtlCategoria = ?, AtlSocieta = ?, AtlData = ? WHERE AtlCodice = ?"),
                           {riga.NomeRiga, d.day(), d.month(), d.year(), riga.CategoriaRiga, codiceSocieta,
                            riga.GiorniNascitaRiga, riga.TesseraRiga});
    // Set before the programme checks, so a row they reject below stays stored in the athletes
    // table.
    riga.AtletaSalvata = true;

    // A competition of an exclusive programme rejects an athlete with scores in any other
    // exclusive programme.
    if (Proc().GaraAttiva.ProEslcusiva != 0) {
        QStringList codici;
        for (const CodiceLivello& c : ProgrammiEsclusivi)
            codici.append(c.codice);
        const QString p = ProgrammaGiaDisputato(codici, riga.TesseraRiga);
        if (!p.isEmpty()) {
            messaggio += QStringLiteral("L'Atleta ha già pertecipato al Programma ") + lf + p + lf;
            riga.ErroreRiga = QStringLiteral("GIA' PARTECIPATO A ") + p;
            return segnala(messaggio, true);
        }
    }
    // A programme with a level uses the podium blocks. Otherwise the category's own excluded
    // programmes are checked.
    if (Proc().ParametriProgramma.ProLivello != 0) {
        const QString b = VerificaBloccoPodio(riga.NomeRiga, codiceSocieta, riga.CategoriaRiga);
        if (!b.isEmpty()) {
            messaggio += QStringLiteral("L'Atleta ha un blocco PODIO") + lf + QStringLiteral("Settore - Categoria minimi: ") + b;
            riga.ErroreRiga = QStringLiteral("BLOCCO PODIO: minimo ") + b;
            return segnala(messaggio, true);
        }
    } else {
        const QString p = ProgrammaGiaDisputato(CaricaProgrammiEsclusi(riga.CategoriaRiga), riga.TesseraRiga);
        if (!p.isEmpty()) {
            messaggio += QStringLiteral("L'Atleta ha pertecipato al Programma ") + lf + p + lf;
            riga.ErroreRiga = QStringLiteral("PARTECIPATO A ") + p;
            return segnala(messaggio, true);
        }
    }
    // Counts only uninterrupted saves: a new card counts in ContaNuovi, a known one in ContaNoti.
    if (!interrotta)
        ++(nuova ? conteggi.ContaNuovi : conteggi.ContaNoti);
    return true;
}

} // namespace brelta
