// The model database made from the schema: field order of the tables that screens bind by
// position, the tables every part of the program names, the data that ships with it, and the
// text rules (case-insensitive comparison, widths refused rather than cut).
#include "support/Ambiente.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <QVariant>

#include <gtest/gtest.h>

using brelta::test::AmbienteProva;

namespace {

// One named connection for the length of a test.
class Connessione {
public:
    explicit Connessione(const QString& percorso)
        : nome_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db.setDatabaseName(percorso);
        aperta_ = db.open();
    }
    ~Connessione()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(nome_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(nome_);
    }
    bool aperta() const { return aperta_; }
    QSqlDatabase db() const { return QSqlDatabase::database(nome_, false); }

    QStringList campi(const QString& tabella) const
    {
        QStringList nomi;
        QSqlQuery q(db());
        q.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(tabella));
        while (q.next())
            nomi << q.value(1).toString();
        return nomi;
    }
    QVariant valore(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return {};
        return q.value(0);
    }
    bool esegui(const QString& sql) const
    {
        QSqlQuery q(db());
        return q.exec(sql);
    }

private:
    QString nome_;
    bool aperta_ = false;
};

QStringList Numerati(const QString& prefisso, int da, int a, int cifre = 1)
{
    QStringList l;
    for (int i = da; i <= a; ++i)
        l << prefisso + QString::number(i).rightJustified(cifre, u'0');
    return l;
}

// Code, points and closed flag of slots 1 to n of the running totals and team standings.
QStringList Slot(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("WptSpeCod%1").arg(i) << QStringLiteral("WptPunti%1").arg(i) << QStringLiteral("WptClose%1").arg(i);
    return l;
}

} // namespace

TEST(Schema, TablesBoundByPositionHaveTheirFieldsInOrder)
{
    Connessione c(QStringLiteral(BRELTA_MODEL_DB));
    ASSERT_TRUE(c.aperta());

    const QList<QPair<QString, QStringList>> attese{
        {"Programma",
         {"ProCodice", "ProDescrizione", "ProGenNumProve", "ProSpeAtlEscl", "ProNumGare", "ProLivGenNumProve",
          "ProLivSpeNumProve", "ProLivSpeAtlEscl", "ProSquadraMin", "ProSquadraMax", "ProPunteggioMin",
          "ProPunteggioMax", "ProLivello", "ProTipoGara", "ProSoloClGen", "ProSquadraSiNo", "ProEslcusiva"}},
        {"Categoria",
         {"CatCodice", "CatDescrizione", "CatLivello", "CatSpeAtlEscl", "CatGiovaneVecchio", "CatColore",
          "CatNoParallele", "CatNoProgr1", "CatNoProgr2", "CatNoProgr3", "CatNoProgr4", "CatDescrUff"}},
        {"Specialita", {"SpeCodice", "SpeDescrizione", "SpeColore"}},
        {"Societa",
         {"SocCodice", "SocDescrizione", "SocIndirizzo", "SocCap", "SocLocalita", "SocProvincia",
          "SocRiferimento", "SocEmail1", "SocEmail2", "SocEmail3", "SocSigla"}},
        {"uCatXProgr", {"Programma", "Categoria", "AnniMin", "AnniMax"}},
        {"uSpeXProgr", {"Programma", "Specialita", "Obbligatoria"}},
        {"uCatXCateg", {"uCcCodice", "uCcCategoria"}},
        {"BaseGara",
         {"BasCodice", "BasAnno", "BasProgramma", "BasProgressivo", "BasSocieta", "BasGG", "BasMM", "BasAA",
          "BasData1", "BasData2"}},
        {"Atleta_",
         {"AtlCodice", "AtlDescrizione", "AtlNome", "AtlNatoGG", "AtlNatoMM", "AtlNatoAA", "AtlCategoria",
          "AtlSocieta", "AtlData"}},
        {"Iscrizioni_", {"GarCodice", "GarTessera", "GarTeam"}},
        {"Penalita_", {"HpnGara", "HpnSocieta", "HpnCatCod", "HpnSpeCod", "HpnTeam", "HpnPenalita"}},
        {"wPuntiSing", QStringList{"WptGara", "WptNominativo", "WptCatCod", "WptTessera"} + Slot(9)},
        // Team standings: the key, then nine apparatus slots (8 and 9 appended after the first seven).
        {"wPuntiTeam", QStringList{"WptGara", "WptSocieta", "WptCatCod", "WptTeam"} + Slot(9)},
        {"Colori", {"ColInd", "ColRgb"}},
        {"wLayOutCol", QStringList{"Griglia"} + Numerati("Col", 0, 99, 2)},
        // The score row: the permanent copy takes the work table's fields by position.
        {"wPunteggi",
         {"WpnGara", "WpnCategoria", "WpnSpecialita", "WpnNominativo", "WpnPunteggio", "WpnAssente", "WpnData",
          "WpnTessera", "WpnSocieta", "WpnCatCod", "WpnSpeCod", "WpnTeam"}},
    };
    for (const auto& [tabella, campi] : attese)
        EXPECT_EQ(c.campi(tabella), campi) << tabella.toStdString();
    EXPECT_EQ(c.campi("Punteggi_"), c.campi("wPunteggi"));
    EXPECT_EQ(c.campi("wPunteggiStory"), c.campi("wPunteggi") + QStringList{"WpnTime"});

    // The season ranking: per competition its total and nine specialties, the nine specialty
    // totals, the total, then (appended) programme, season and the nine specialty codes.
    QStringList regionale{"ClrCatCod", "ClrCategoria", "ClrTessera", "ClrNominativo", "ClrData", "ClrSocieta"};
    for (int p = 1; p <= 4; ++p) {
        regionale << QStringLiteral("ClrPunteggio_%1").arg(p);
        for (int s = 1; s <= 9; ++s)
            regionale << QStringLiteral("ClrSpePunt%1_%2").arg(s).arg(p);
    }
    regionale << Numerati("ClrTotSpe", 1, 9) << "ClrTotale" << "ClrProgramma" << "ClrAnno" << Numerati("ClrSpeCod", 1, 9);
    EXPECT_EQ(c.campi("ClassificaReg"), regionale);
    EXPECT_EQ(c.campi("ClassificaRegCl"), regionale);
}

TEST(Schema, EveryTableExistsAndOnlyTheColoursShipWithRows)
{
    Connessione c(QStringLiteral(BRELTA_MODEL_DB));
    ASSERT_TRUE(c.aperta());

    const QStringList tabelle{
        "Programma", "Categoria", "Specialita", "Societa", "Giudice", "Livello", "BlocchiAtleta", "uSpeXProgr",
        "uCatXProgr", "uCatXCateg", "uAbbPodi", "BaseGara", "RegistroGiud", "Atleta_", "Iscrizioni_", "Punteggi_",
        "Penalita_", "Iniziali_", "Parziali_", "xModuliGara_", "wIscritti", "wRegistroGiud", "wPunteggi",
        "wPunteggiStory", "wPuntiSing", "wPuntiTeam", "wGaraAttiva", "wGaraRegistro", "wGaraRegisAcro",
        "wLayOutCol", "Colori", "ClassificaGen", "ClassificaGenTeam", "ClassificaSpe", "ClassificaReg",
        "ClassificaRegCl", "zClassificaGen", "zClassifGenTeam", "zClassificaSpe", "zClassificaSpeTeam",
        "zClassificaReg", "xImpIscrizioni", "xImpBase", "xImpCampi"};
    for (const QString& t : tabelle) {
        EXPECT_FALSE(c.campi(t).isEmpty()) << t.toStdString();
        const int righe = c.valore(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t)).toInt();
        EXPECT_EQ(righe, t == "Colori" ? 64 : 0) << t.toStdString();
    }

    // 16 colours of four bytes each: indexes 0..63, every fourth byte 0, every byte a byte.
    EXPECT_EQ(c.valore("SELECT count(DISTINCT ColInd) FROM Colori WHERE ColInd BETWEEN 0 AND 63").toInt(), 64);
    EXPECT_EQ(c.valore("SELECT count(*) FROM Colori WHERE ColInd % 4 = 3 AND ColRgb <> 0").toInt(), 0);
    EXPECT_EQ(c.valore("SELECT count(*) FROM Colori WHERE ColRgb NOT BETWEEN 0 AND 255").toInt(), 0);
    EXPECT_EQ(c.valore("SELECT ColRgb FROM Colori WHERE ColInd = 0").toInt(), 255);  // the first is white
}

TEST(Schema, TextComparesWithoutCaseAndAnOverlongTextIsRefused)
{
    AmbienteProva amb;
    Connessione c(amb.dati() + QStringLiteral("/FexBase.mdb"));
    ASSERT_TRUE(c.aperta());

    ASSERT_TRUE(c.esegui("INSERT INTO Specialita VALUES ('cl', 'Corpo libero', 0)"));
    EXPECT_EQ(c.valore("SELECT SpeDescrizione FROM Specialita WHERE SpeCodice = 'CL'").toString(), "Corpo libero");
    EXPECT_EQ(c.valore("SELECT count(*) FROM Specialita WHERE SpeDescrizione = 'CORPO LIBERO'").toInt(), 1);
    EXPECT_FALSE(c.esegui("INSERT INTO Specialita VALUES ('CL', 'Doppione', 0)"));  // the key ignores case too
    // A team's penalty key holds one row, whatever the case of the club's name.
    ASSERT_TRUE(c.esegui("INSERT INTO Penalita_ VALUES (1, 'Virtus', 'A1', 'CL', 'A', 0.5)"));
    EXPECT_FALSE(c.esegui("INSERT INTO Penalita_ VALUES (1, 'VIRTUS', 'a1', 'cl', 'a', 0.7)"));
    EXPECT_TRUE(c.esegui("INSERT INTO Penalita_ VALUES (1, 'VIRTUS', 'A1', 'CL', 'B', 0.7)"));

    // Widths: one character more than the field holds is refused, the stored row stays as it was.
    EXPECT_FALSE(c.esegui("UPDATE Specialita SET SpeDescrizione = '" + QString(26, u'X') + "'"));
    EXPECT_TRUE(c.esegui("UPDATE Specialita SET SpeDescrizione = '" + QString(25, u'X') + "'"));
    EXPECT_FALSE(c.esegui("INSERT INTO Categoria (CatCodice, CatDescrizione) VALUES ('U10', 'UNDICI CARAT')"));
    EXPECT_FALSE(c.esegui("INSERT INTO Atleta_ (AtlCodice) VALUES ('12345678')"));
    EXPECT_EQ(c.valore("SELECT count(*) FROM Categoria").toInt(), 0);

    // A club code the database gave is never given again after the club is deleted.
    ASSERT_TRUE(c.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('PRIMA')"));
    ASSERT_TRUE(c.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('SECONDA')"));
    ASSERT_TRUE(c.esegui("DELETE FROM Societa WHERE SocCodice = 2"));
    ASSERT_TRUE(c.esegui("INSERT INTO Societa (SocDescrizione) VALUES ('TERZA')"));
    EXPECT_EQ(c.valore("SELECT SocCodice FROM Societa WHERE SocDescrizione = 'terza'").toInt(), 3);
}

TEST(Schema, WorkTablesAndTheScoreLogAreIndexedOnTheKeysTheScoreScreenReads)
{
    AmbienteProva amb;
    Connessione c(amb.dati() + QStringLiteral("/FexBase.mdb"));
    ASSERT_TRUE(c.aperta());
    // Every index of the model: its table and its columns in order. The programme-and-season
    // copies take theirs from their templates.
    const QStringList attesi{
        "Iscrizioni_Gara Iscrizioni_ GarCodice",
        "Penalita_Chiave Penalita_ HpnGara,HpnSocieta,HpnCatCod,HpnSpeCod,HpnTeam",
        "Punteggi_Gara Punteggi_ WpnGara",
        "wPunteggiStory_Ora wPunteggiStory WpnGara,WpnTime",
        "wPunteggi_Atleta wPunteggi WpnGara,WpnTessera,WpnSpeCod",
        "wPunteggi_Categoria wPunteggi WpnGara,WpnCatCod",
        "wPunteggi_Elenco wPunteggi WpnGara,WpnCategoria,WpnSpeCod,WpnNominativo",
        "wPuntiSing_Atleta wPuntiSing WptGara,WptTessera,WptCatCod",
        "wPuntiSing_Categoria wPuntiSing WptGara,WptCatCod",
        "wPuntiTeam_Categoria wPuntiTeam WptGara,WptCatCod",
        "xModuliGara_GaraSocieta xModuliGara_ ModGara,ModSocieta",
    };
    QStringList trovati;
    QSqlQuery q(c.db());
    ASSERT_TRUE(q.exec("SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"));
    while (q.next()) {
        QStringList colonne;
        QSqlQuery i(c.db());
        i.exec(QStringLiteral("PRAGMA index_info(\"%1\")").arg(q.value(0).toString()));
        while (i.next())
            colonne << i.value(2).toString();
        trovati << q.value(0).toString() + ' ' + q.value(1).toString() + ' ' + colonne.join(',');
    }
    EXPECT_EQ(trovati, attesi);
    // The statements of a confirmation use them rather than scanning the competition.
    for (const char* sql : {"SELECT * FROM wPunteggi WHERE WpnGara = 1 AND WpnTessera = 'A' AND WpnSpeCod = 'B'",
                            "SELECT count(*) FROM wPunteggi WHERE WpnGara = 1 AND WpnCatCod = 'C'",
                            "SELECT count(*) FROM wPunteggi WHERE (WpnGara = 1 AND WpnCategoria IN ('A', 'B')"
                            " AND WpnSpeCod = 'C' AND (WpnPunteggio > 0 OR WpnAssente > ' '))",
                            "DELETE FROM wPuntiSing WHERE WptGara = 1 AND WptTessera = 'A' AND WptCatCod = 'C'",
                            "SELECT * FROM wPunteggiStory WHERE WpnGara = 1 ORDER BY WpnTime DESC"}) {
        QSqlQuery piano(c.db());
        ASSERT_TRUE(piano.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + sql));
        QString dettagli;
        while (piano.next())
            dettagli += piano.value(3).toString() + '\n';
        EXPECT_TRUE(dettagli.contains("USING INDEX") || dettagli.contains("USING COVERING INDEX")) << sql << "\n"
                                                                                                 << dettagli.toStdString();
    }
}
