#include "shell/StatoPrincipale.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Servizi.h"
#include "foundations/Tabelle.h"
#include "foundations/Valori.h"

#include <Qt>
#include <limits>
#include <utility>

namespace brelta {

namespace {

QString dataBreve(qint32 seriale)
{
    const QDateTime d = DataDaSeriale(seriale);
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yy")) : QString();
}

// The rows of Adodc3 after a query: name (field 0) and colour (field 1). The runner's result
// is copied before anything else may use Adodc3.
QList<VocePulsante> vociDa(const QString& sql, qint32 basCodice)
{
    QList<VocePulsante> voci;
    EsecutoreQuery& q = Adodc3();
    q.setRecordSource(sql, {basCodice});
    if (!q.Refresh())
        return voci;
    Recordset& rs = q.Recordset();
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
        voci.append({TestoCampo(ValoreCampo(rs.Campo(0)), QString()), NumeroCome<qint32>(ValoreCampo(rs.Campo(1)))});
    rs.Close();
    return voci;
}

} // namespace

IntestazioneGara CalcolaIntestazione(const RecordGaraAttiva& gara, qint32 oggi, bool automatica)
{
    IntestazioneGara t;
    if (gara.BasCodice <= 0) {
        t.parola = QString::fromLatin1(TestoNessunaGara);
        t.colore = ColoreBluScuro;
        return t;
    }
    if (oggi < gara.BasData1) {
        t.parola = QString::fromLatin1(automatica ? TestoGaraSuccessiva : TestoGaraImpostata);
        t.colore = ColoreBluScuro;
        t.operativa = false;
    } else if (oggi <= gara.BasData2) {
        t.parola = QString::fromLatin1(TestoGaraAttiva);
        t.colore = ColoreRossoScuro;
        t.operativa = true;
    } else {
        t.parola = QString::fromLatin1(TestoGaraImpostata);
        t.colore = ColoreVerdeScuro;
        t.operativa = true;
    }
    t.riga = TestoRigaGara(gara);
    t.societa = gara.SocDescrizione;
    return t;
}

QString TestoRigaGara(const RecordGaraAttiva& gara)
{
    return QStringLiteral("%1").arg(gara.BasCodice, 4, 10, QLatin1Char('0')) + QStringLiteral("  ") + gara.ProDescrizione
           + QStringLiteral("   (") + QString::number(gara.BasProgressivo) + QLatin1Char('.')
           + QString::number(gara.ProNumGare) + QLatin1Char(')') + QString(8, QLatin1Char(' '))
           + dataBreve(gara.BasData1) + QStringLiteral("  -  ") + dataBreve(gara.BasData2);
}

qint32 SerialeOggi() { return qint32(SerialeDaData(Oggi())); }

bool CaricaGaraAttivaPredefinita()
{
    RecordGaraAttiva& g = Proc().GaraAttiva;
    g = RecordGaraAttiva{};

    EsecutoreQuery& q = Adodc3();
    q.setRecordSource(QStringLiteral("SELECT BaseGara.*, Programma.ProDescrizione, Programma.ProNumGare, "
                                     "Programma.ProEslcusiva FROM BaseGara INNER JOIN Programma "
                                     "ON BaseGara.BasProgramma = Programma.ProCodice "
                                     "WHERE BaseGara.BasData2 >= ? ORDER BY BaseGara.BasData1, BaseGara.BasCodice"),
                      {SerialeOggi()});
    if (!q.Refresh())
        return false;
    Recordset& rs = q.Recordset();
    if (rs.Eof()) {
        rs.Close();
        return false;
    }
    const auto numero = [&rs](const char* campo) { return ValoreCampo(rs.Campo(QString::fromLatin1(campo))); };
    g.BasCodice = NumeroCome<qint32>(numero("BasCodice"));
    g.BasAnno = NumeroCome<qint32>(numero("BasAnno"));
    g.ProDescrizione = TestoCampo(numero("ProDescrizione"), QString());
    g.BasProgressivo = NumeroCome<quint8>(numero("BasProgressivo"));
    g.ProNumGare = NumeroCome<quint8>(numero("ProNumGare"));
    g.BasData1 = NumeroCome<qint32>(numero("BasData1"));
    g.BasData2 = NumeroCome<qint32>(numero("BasData2"));
    g.ProEslcusiva = NumeroCome<quint8>(numero("ProEslcusiva"));
    g.BasProgramma = TestoCampo(numero("BasProgramma"), QString());
    const qint32 societa = NumeroCome<qint32>(numero("BasSocieta"));
    rs.Close();

    // These lookups run on Adodc3 themselves.
    g.SocDescrizione = DescrizioneSocieta(societa);
    CaricaParametriProgramma(g.BasProgramma);
    return g.BasCodice > 0;
}

QList<VocePulsante> SpecialitaDellaGara(qint32 basCodice)
{
    return vociDa(QStringLiteral("SELECT Specialita.SpeDescrizione, Specialita.SpeColore FROM BaseGara "
                                 "INNER JOIN uSpeXProgr ON BaseGara.BasProgramma = uSpeXProgr.Programma "
                                 "INNER JOIN Specialita ON uSpeXProgr.Specialita = Specialita.SpeCodice "
                                 "WHERE BaseGara.BasCodice = ? "
                                 "ORDER BY Specialita.SpeDescrizione, Specialita.SpeCodice"),
                  basCodice);
}

QList<VocePulsante> CategorieDellaGara(qint32 basCodice)
{
    const QString s = SuffissoProgrammaStagione();
    const QString atleti = NomeTabellaProgrammaStagione(QStringLiteral("Atleta_"), s);
    const QString iscrizioni = NomeTabellaProgrammaStagione(QStringLiteral("Iscrizioni_"), s);
    if (atleti.isEmpty() || iscrizioni.isEmpty())
        return {};
    const QString a = NomeTabellaSql(atleti);
    const QString i = NomeTabellaSql(iscrizioni);
    // Each category asks for one registered athlete of its own: the search stops at the first
    // instead of joining every registration of the competition.
    return vociDa(QStringLiteral("SELECT DISTINCT Categoria.CatDescrizione, Categoria.CatColore FROM Categoria "
                                 "WHERE EXISTS (SELECT 1 FROM %1 INNER JOIN %2 ON %1.AtlCodice = %2.GarTessera "
                                 "WHERE %1.AtlCategoria = Categoria.CatCodice AND %2.GarCodice = ?) "
                                 "ORDER BY Categoria.CatDescrizione, Categoria.CatColore")
                      .arg(a, i),
                  basCodice);
}

QString ImmagineSpecialita(const QString& nome, bool evidenziata)
{
    // A name holding a folder separator names no picture (it could not on the original
    // system either), so a picture is never looked for outside the images folder.
    if (nome.trimmed().isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')))
        return {};
    return ImpostaSeparatoreFinale(std::as_const(Proc().CartellaImmagini), true) + nome
           + (evidenziata ? QStringLiteral("Rv.gif") : QStringLiteral("Tr.gif"));
}

qint32 LarghezzaMinimaPerPulsanti(qint32 larghezzaPulsante, int numero, qint32 attuale)
{
    const qint64 totale = qint64(larghezzaPulsante) * numero + 340;
    if (totale <= attuale)
        return attuale;
    return totale > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(totale);
}

qint32 AltezzaMinimaConStrisce()
{
    return AltezzaStrisciaGara + AltezzaStrisciaCategorie + AltezzaStrisciaSpecialita + 880;
}

int PulsanteDaTasto(int tasto, int numeroPulsanti)
{
    if (tasto < Qt::Key_F5 || tasto > Qt::Key_F24)
        return 0;
    const int indice = tasto - Qt::Key_F5 + 1;
    return indice <= numeroPulsanti ? indice : 0;
}

} // namespace brelta
