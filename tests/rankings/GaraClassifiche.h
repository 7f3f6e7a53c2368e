#pragma once
// A season for the ranking tests: programme GAF (individual, tables "_GAF_26") or SQD (teams,
// "_SQD_26"), or an individual programme of another code, four specialties, two categories ("G" and "V"), two clubs, two competitions of
// the season (progressive numbers 1 and 2), the first active; scores stored straight into
// the score table.
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"
#include "support/LetturaSeparata.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace brelta::test {

class GaraClassifiche {
public:
    explicit GaraClassifiche(bool squadre = false, const QString& programma = QString());
    ~GaraClassifiche();

    AmbienteProva amb;
    std::unique_ptr<DatabaseProva> db;
    QString suffisso;          // "GAF_26" or "SQD_26"
    QString file() const;
    // What another reader sees: each row's values joined by "|".
    QStringList testi(const QString& sql) const { return LetturaSeparata(amb).testi(sql); }

    // A stored score row of a competition; categories other than C1 (ALLIEVE) and C2 (JUNIOR)
    // are described by their code.
    void punteggio(int gara, const QString& tessera, const QString& spe, double punti,
                   const QString& assente = QStringLiteral(" "), const QString& cat = QStringLiteral("C1"),
                   const QString& societa = QStringLiteral("PRO PATRIA"), const QString& team = QString(),
                   const QString& nome = QString(), double data = 40000) const;
    // An athlete of the season registered for a competition (team members).
    void iscritto(int gara, const QString& tessera, const QString& cat, int societa, int data, const QString& team) const;
};

// The export button of the viewer of ranking kind tipo, opened from the launcher on the
// category already chosen, after scelta has run on it (a specialty's button, say); then F2.
// The exports land in base/Temp, or base/Pdf while the PDF printer is the one in use. The
// files handed to the associated program, in order.
QStringList EsportaDalVisore(const GaraClassifiche& g, int tipo, const std::function<void(QDialog*)>& scelta = {});

// A viewer looked at by eye (BRELTA_FOTO): saved as nome at a roomy size, then, after tra (more
// pictures at that size, say), as nome_min at its smallest.
void FotografaVisore(QWidget& visore, const QString& nome, const std::function<void()>& tra = {});

} // namespace brelta::test
