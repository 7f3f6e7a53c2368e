#pragma once
// A small competition for the score tests: programme GAF (season 2026, tables "_GAF_26") with
// four specialties, two categories, two clubs; competition 1 is active with four athletes
// registered, competition 2 has stored scores of its own.
// In an acrobatic programme (as such programmes store it, team size 0) the athletes are
// registered in teams: club 1 team "A" in ALLIEVE has three members (entry "1_A_A1"), the
// others one each; the start values and element values tables exist. A team programme
// registers the same teams and has its penalties table.
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"

#include <QString>
#include <QVariant>
#include <memory>

namespace brelta::test {

class GaraProva {
public:
    // tipoGara: ProTipoGara of the programme; squadre: a team programme (ProSquadraSiNo).
    explicit GaraProva(int tipoGara = 0, bool squadre = false);
    ~GaraProva();

    AmbienteProva amb;
    std::unique_ptr<DatabaseProva> db;
    QString percorsoDb() const;
    LetturaSeparata lettura() const { return LetturaSeparata(percorsoDb()); }
    // The score work table's rows in table order, every column the rebuild writes.
    QList<QVariantList> righeTabella() const
    {
        return lettura().righe(QStringLiteral(
            "SELECT WpnGara, WpnCategoria, WpnSpecialita, WpnNominativo, WpnPunteggio, WpnAssente, WpnData, WpnTessera,"
            " WpnSocieta, WpnCatCod, WpnSpeCod, WpnTeam FROM wPunteggi ORDER BY rowid"));
    }

    // Adds an athlete to the season and registers him for a competition.
    void atleta(const QString& tessera, const QString& nome, const QString& categoria, int societa, int data,
                int gara = 1, const QString& team = QString()) const;
    // A third club, "L'AQUILA \"B\"", with one athlete in ALLIEVE in team "B" of competition 1,
    // "ROSSO 50%_X" (card "0007", born on day 40400): quotes and the LIKE wildcards in names.
    void squadraB() const;
    // A stored score of the programme-and-season table.
    void punteggioSalvato(int gara, const QString& tessera, const QString& specialita, double punti,
                          const QString& assente = QStringLiteral(" ")) const;
};

} // namespace brelta::test
