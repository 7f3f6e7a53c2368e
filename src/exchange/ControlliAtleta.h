#pragma once
// The athlete of a returned workbook's row: her card (found, or given by the card
// generator), her record in the athletes of the programme and season (created or brought
// up to date), and the eligibility checks (another exclusive programme of the season, a
// podium block, a programme her category excludes). Every finding goes to the row reporter
// of the import; a database failure is thrown as ErroreImportazione for the import to show.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

namespace brelta {

// Widths of the athletes table's card and name fields.
inline constexpr int LarghezzaTesseraAtleta = 7;
inline constexpr int LarghezzaNomeAtleta = 40;

// A failure that ends the sheet: the text is shown and written in the row's error cell.
class ErroreImportazione : public std::runtime_error {
public:
    explicit ErroreImportazione(const QString& testo) : std::runtime_error(testo.toStdString()), testo_(testo) {}
    QString testo() const { return testo_; }

private:
    QString testo_;
};

// The values of the row being imported.
struct RigaRicevuta {
    int NumeroRiga = 0;
    QString TesseraRiga;
    QString NomeRiga;
    QString CategoriaRiga;
    QString SquadraRiga;
    QDate DataNascitaRiga;
    qint32 GiorniNascitaRiga = 0;
    QString ErroreRiga;
    bool AtletaSalvata = false;     // the save stored her record: the row may be registered
};

struct ConteggiModulo {
    int ContaNuovi = 0;
    int ContaNoti = 0;
    int ContaErrori = 0;
};

struct CodiceLivello {
    QString codice;
    int livello = 0;
};

// Statements and lookups on the shared connection, values bound; a failure throws.
QList<QVariantList> InterrogaImportazione(const QString& sql, const QVariantList& valori = {});
void EseguiImportazione(const QString& sql, const QVariantList& valori = {});

class ControlliAtleta {
public:
    // The row reporter: the message (added to), whether going on is allowed; true to go on.
    using Segnalatore = std::function<bool(QString& messaggio, bool proseguire)>;

    // The exclusive programmes with their levels and the levels of the active programme's
    // categories; loaded when the returned-workbook screen opens.
    void CaricaLivelli();

    // Makes sure the row's athlete is stored and may take part; false ends the sheet.
    bool SalvaAtleta(RigaRicevuta& riga, QString& messaggio, qint32 codiceSocieta, ConteggiModulo& conteggi,
                     const bool& interrotta, const Segnalatore& segnala);

    // The card of the athlete of the same name, club and birth date, or a new one.
    QString AssegnaTessera(const RigaRicevuta& riga, qint32 codiceSocieta) const;
    // The programmes whose scores exclude an athlete of the category (its four slots, blanks left out).
    QStringList CaricaProgrammiEsclusi(const QString& categoria) const;
    // The first of the codes (not empty, not the active programme) in whose season scores the
    // card has a positive total; "" when none.
    QString ProgrammaGiaDisputato(const QStringList& codici, const QString& tessera) const;
    // "" when the athlete's blocks of this club pass, otherwise sector "-" category.
    QString VerificaBloccoPodio(const QString& nome, qint32 codiceSocieta, const QString& categoriaRiga) const;
    bool BloccoPodioSuperato(const QString& settore, const QString& categoria, const QString& categoriaRiga) const;

    QList<CodiceLivello> ProgrammiEsclusivi;   // position 1 is index 0
    QList<CodiceLivello> LivelliCategorie;     // positions 1..20
};

} // namespace brelta
