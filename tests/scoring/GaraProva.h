#pragma once
// A small competition for the score tests: programme GAF (season 2026, tables "_GAF_26") with
// four specialties, two categories, two clubs; competition 1 is active with four athletes
// registered, competition 2 has stored scores of its own.
#include "support/Ambiente.h"
#include "support/DatabaseProva.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <ostream>

// Readable values in the test messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) { *os << v.toString().toStdString(); }
QT_END_NAMESPACE

namespace brelta::test {

// A second connection on the same file: what another reader (or the next start) sees.
class LetturaSeparata {
public:
    explicit LetturaSeparata(const QString& percorso);
    ~LetturaSeparata();
    QList<QVariantList> righe(const QString& sql, const QVariantList& valori = {}) const;
    QVariant valore(const QString& sql, const QVariantList& valori = {}) const;

private:
    QString nome_;
};

class GaraProva {
public:
    // tipoGara: ProTipoGara of the programme.
    explicit GaraProva(int tipoGara = 0);
    ~GaraProva();

    AmbienteProva amb;
    std::unique_ptr<DatabaseProva> db;
    QString percorsoDb() const;
    LetturaSeparata lettura() const { return LetturaSeparata(percorsoDb()); }

    // Adds an athlete to the season and registers him for a competition.
    void atleta(const QString& tessera, const QString& nome, const QString& categoria, int societa, int data,
                int gara = 1, const QString& team = QString()) const;
    // A stored score of the programme-and-season table.
    void punteggioSalvato(int gara, const QString& tessera, const QString& specialita, double punti,
                          const QString& assente = QStringLiteral(" ")) const;
};

} // namespace brelta::test
