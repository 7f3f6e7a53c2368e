#pragma once
// Every message box, input box and file or folder picker of the program goes through
// one replaceable seam, so that tests can script the answers and read what was shown.
#include <QString>
#include <QStringList>
#include <optional>

namespace brelta {

enum class Pulsanti { Ok, OkAnnulla, InterrompiRiprovaIgnora, SiNoAnnulla, SiNo, RiprovaAnnulla };
enum class Icona { Nessuna, Critica, Domanda, Esclamazione, Informazione };
// The answers keep the classic numbering (OK 1 ... No 7), which some settings rely on.
enum class Risposta { Ok = 1, Annulla = 2, Interrompi = 3, Riprova = 4, Ignora = 5, Si = 6, No = 7 };

struct Messaggio {
    QString titolo;       // empty: the application's title
    QString testo;
    Pulsanti pulsanti = Pulsanti::Ok;
    Icona icona = Icona::Nessuna;
    int predefinito = 1;  // 1, 2 or 3: which button is the default
};

// The answer a box gives when its default button is pressed.
Risposta RispostaPredefinita(const Messaggio& m);
// The answers a box offers, in the order of its buttons.
QList<Risposta> RisposteDi(Pulsanti p);

class Dialoghi {
public:
    virtual ~Dialoghi() = default;
    virtual Risposta messaggio(const Messaggio& m) = 0;
    // An input box: nullopt when cancelled. With password the text is masked.
    virtual std::optional<QString> chiediTesto(const QString& titolo, const QString& domanda,
                                               const QString& predefinito, bool password) = 0;
    // File and folder pickers: "" when cancelled.
    virtual QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) = 0;
    virtual QString scegliFileDaSalvare(const QString& titolo, const QString& percorso, const QString& filtro) = 0;
    // A file to write that may exist already, taken without asking whether to replace it.
    virtual QString scegliFileDaScrivere(const QString& titolo, const QString& percorso, const QString& filtro)
    {
        return scegliFileDaSalvare(titolo, percorso, filtro);
    }
    virtual QString scegliCartella(const QString& titolo, const QString& iniziale) = 0;
};

// The real dialogs on screen.
class DialoghiQt : public Dialoghi {
public:
    Risposta messaggio(const Messaggio& m) override;
    std::optional<QString> chiediTesto(const QString& titolo, const QString& domanda,
                                       const QString& predefinito, bool password) override;
    QString scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro) override;
    QString scegliFileDaSalvare(const QString& titolo, const QString& percorso, const QString& filtro) override;
    QString scegliFileDaScrivere(const QString& titolo, const QString& percorso, const QString& filtro) override;
    QString scegliCartella(const QString& titolo, const QString& iniziale) override;
};

Dialoghi& dialoghi();
// Installs a replacement (not owned); nullptr puts the real dialogs back.
void installaDialoghi(Dialoghi* d);

// The title of boxes that give none: the program's name.
QString TitoloApplicazione();

// The usual call: one box, its answer.
Risposta MsgBox(const QString& testo, Pulsanti pulsanti = Pulsanti::Ok, Icona icona = Icona::Nessuna,
                const QString& titolo = QString(), int predefinito = 1);

} // namespace brelta
