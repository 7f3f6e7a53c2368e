/*
 * Works out what the main window shows without touching a widget: the header word, colour and
 * lines for a competition, the default competition read from the data database, the specialty and
 * category buttons of a competition, and the pictures, minimum sizes and keys of those buttons.
 * CaricaGaraAttivaPredefinita fills Proc().GaraAttiva, whose record then feeds CalcolaIntestazione
 * and TestoRigaGara. The button lists come from queries on the shared connection through vociDa,
 * which turns each row into a name and a colour.
 */
#include "shell/StatoPrincipale.h"
#include "foundations/Database.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/PassiSql.h"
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
    // A serial that gives no valid date shows as empty text, so an unset day prints blanks instead
    // of a wrong date.
    const QDateTime d = DataDaSeriale(seriale);
    return d.isValid() ? d.date().toString(QStringLiteral("dd/MM/yy")) : QString();
}

// The rows of a query on the shared connection: name (field 0) and colour (field 1). A query
// that cannot run gives none.
QList<VocePulsante> vociDa(const QString& sql, qint32 basCodice)
{
    QList<VocePulsante> voci;
    ErroriPasso errori;
    // The errors gathered in errori are not read: a failed query simply yields an empty list, and
    // a null name becomes an empty string.
    for (const QVariantList& riga : RighePasso(sql, {basCodice}, errori))
        voci.append({TestoCampo(ValoreCampo(riga.value(0)), QString()), NumeroCome<qint32>(ValoreCampo(riga.value(1)))});
    return voci;
}

} // namespace

IntestazioneGara CalcolaIntestazione(const RecordGaraAttiva& gara, qint32 oggi, bool automatica)
{
    IntestazioneGara t;
    // With no competition (code 0 or below), only the word and dark blue are set; operativa keeps
    // its false default and both lines stay empty.
    if (gara.BasCodice <= 0) {
        t.parola = QString::fromLatin1(TestoNessunaGara);
        t.colore = ColoreBluScuro;
        return t;
    }
    // Worked case with first day 100 and last day 102. Today 99 gives GARA SUCCESSIVA when found
    // by default, or GARA IMPOSTATA otherwise, both blue and closed. Days 100 to 102 give GARA
    // ATTIVA, red and open. Day 103 gives GARA IMPOSTATA, green and open, whatever automatica
    // says.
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
    // Code 7 is padded to four digits as 0007. Then come the programme description, progressive
    // and number of competitions as (2.5), eight blanks, and the two dates as dd/MM/yy joined by a
    // dash.
    return QStringLiteral("%1").arg(gara.BasCodice, 4, 10, QLatin1Char('0')) + QStringLiteral("  ") + gara.ProDescrizione
           + QStringLiteral("   (") + QString::number(gara.BasProgressivo) + QLatin1Char('.')
           + QString::number(gara.ProNumGare) + QLatin1Char(')') + QString(8, QLatin1Char(' '))
           + dataBreve(gara.BasData1) + QStringLiteral("  -  ") + dataBreve(gara.BasData2);
}

qint32 SerialeOggi() { return qint32(SerialeDaData(Oggi())); }

bool CaricaGaraAttivaPredefinita()
{
    RecordGaraAttiva& g = Proc().GaraAttiva;
    // The record is reset first, so when no row is found the active competition is left empty
    // rather than keeping the previous one.
    g = RecordGaraAttiva{};

    // On the shared connection, the columns named: nothing opens a connection of its own.
    ErroriPasso errori;
    // BasData2 >= today keeps a competition whose last day is today. Ordering by first day and
    // then by code makes the choice stable when two competitions start on the same day.
    const QList<QVariantList> righe = RighePasso(
        QStringLiteral("SELECT BaseGara.BasCodice, BaseGara.BasAnno, Programma.ProDescrizione, "
                       "BaseGara.BasProgressivo, Programma.ProNumGare, BaseGara.BasData1, BaseGara.BasData2, "
                       "Programma.ProEslcusiva, BaseGara.BasProgramma, BaseGara.BasSocieta "
                       "FROM BaseGara INNER JOIN Programma ON BaseGara.BasProgramma = Programma.ProCodice "
                       "WHERE BaseGara.BasData2 >= ? ORDER BY BaseGara.BasData1, BaseGara.BasCodice LIMIT 1"),
        {SerialeOggi()}, errori);
    if (righe.isEmpty())
        return false;
    const QVariantList& r = righe.first();
    const auto campo = [&r](int i) { return ValoreCampo(r.value(i)); };
    g.BasCodice = NumeroCome<qint32>(campo(0));
    g.BasAnno = NumeroCome<qint32>(campo(1));
    g.ProDescrizione = TestoCampo(campo(2), QString());
    g.BasProgressivo = NumeroCome<quint8>(campo(3));
    g.ProNumGare = NumeroCome<quint8>(campo(4));
    g.BasData1 = NumeroCome<qint32>(campo(5));
    g.BasData2 = NumeroCome<qint32>(campo(6));
    g.ProEslcusiva = NumeroCome<quint8>(campo(7));
    g.BasProgramma = TestoCampo(campo(8), QString());
    const qint32 societa = NumeroCome<qint32>(campo(9));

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
    // Athletes and registrations live in tables named after the loaded programme and season; when
    // either name cannot be formed, there is nothing to query.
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
    // The product is worked out in 64 bits. For 1320 times 6 plus 340, the total is 8260; that is
    // larger than 8200, so 8260 comes back, while a present minimum of 9000 would be kept. A total
    // past the 32-bit range is clamped to its largest value.
    const qint64 totale = qint64(larghezzaPulsante) * numero + 340;
    if (totale <= attuale)
        return attuale;
    return totale > std::numeric_limits<qint32>::max() ? std::numeric_limits<qint32>::max() : qint32(totale);
}

qint32 AltezzaMinimaConStrisce()
{
    // With the design strips this is 825 + 690 + 1450 + 880 = 3845 twips.
    return AltezzaStrisciaGara + AltezzaStrisciaCategorie + AltezzaStrisciaSpecialita + 880;
}

int PulsanteDaTasto(int tasto, int numeroPulsanti)
{
    // Qt numbers F5 to F24 one after another, so the offset gives the button: F5 is 1 and F8 is 4.
    // With three buttons F8 gives 0, and so does any key outside F5 to F24.
    if (tasto < Qt::Key_F5 || tasto > Qt::Key_F24)
        return 0;
    const int indice = tasto - Qt::Key_F5 + 1;
    return indice <= numeroPulsanti ? indice : 0;
}

} // namespace brelta
