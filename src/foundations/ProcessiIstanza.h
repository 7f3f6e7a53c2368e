#pragma once
// One running copy of the program per user and per install.
//
// A running copy holds two marks for its whole run:
// - a lock file "<program>.lock" in the program folder, locked with flock: one copy per
//   install. The kernel drops the lock when the copy's process ends, however it ends, so a
//   file left by a copy that crashed is simply locked again. It holds the pid, for information.
// - a Unix-domain socket named per user, in the user's private runtime folder (mode 0600):
//   one copy per user, whatever folder it runs from; it also carries the request to close
//   ("CHIUDI\n") from a later copy. A socket file left by a crash is one nobody answers on.
// A copy runs when the lock is held or the server answers.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <chrono>
#include <map>

class QSocketNotifier;

namespace brelta {

class IstanzaUnica : public QObject {
    Q_OBJECT
public:
    // nomeServer "" takes the usual per-user name (NomeServerPredefinito).
    explicit IstanzaUnica(const QString& cartellaProgramma, const QString& nomeProgramma,
                          const QString& nomeServer = QString(), QObject* parent = nullptr);
    ~IstanzaUnica() override;

    // Takes both marks; true when this copy now holds them (no other copy runs). A lock
    // file that cannot be made (a read-only program folder) does not stop the program: the
    // per-user server still guards it.
    bool acquisisci();
    bool acquisita() const { return acquisita_; }
    // Gives both marks up (the object's end does the same).
    void rilascia();
    // Asks the running copy to close; false when no copy answered.
    bool chiediChiusura();

    QString fileBlocco() const { return fileBlocco_; }
    QString nomeServer() const { return nomeServer_; }
    static QString NomeServerPredefinito(const QString& nomeProgramma);

Q_SIGNALS:
    // A later copy asked this one to close (the main window should close on it).
    void chiusuraRichiesta();

private:
    enum class Esito { Preso, AltraCopia, Impossibile };
    Esito bloccaFile();
    Esito apriServer();
    bool rispondeServer() const;
    void nuovaConnessione();
    void leggiConnessione(int fd);
    void chiudiConnessione(int fd);

    struct Connessione {
        QSocketNotifier* notifica = nullptr;
        QByteArray letto;
    };

    QString fileBlocco_;
    QString nomeServer_;
    int fdBlocco_ = -1;
    int fdServer_ = -1;
    QByteArray percorsoServer_;  // the socket file this copy made, removed when it ends
    quint64 dispositivoServer_ = 0;
    quint64 inodeServer_ = 0;
    QSocketNotifier* notificaServer_ = nullptr;
    std::map<int, Connessione> connessioni_;
    bool acquisita_ = false;
};

// Refuses a second running copy. When another copy runs: with silenzioso or in quiet mode it
// is asked to close (this copy waits a little for it), and the answer is true; otherwise the
// box TitoloFinestraCercata + " gia' in esecuzione!" (Retry and Cancel, title "CHIUSURA " +
// TitoloFinestraCercata): Retry looks again, Cancel gives false. True: this copy may run
// (and, unless another copy did not close, holds the marks in istanza).
bool VerificaIstanzaUnica(IstanzaUnica& istanza, bool silenzioso);
// The same on the program's own marks (IstanzaProgramma), kept until the application ends.
bool VerificaIstanzaUnica(bool silenzioso);
// The program's own marks: made at the first call for Proc().CartellaProgramma (or the
// folder given by the command line) and Proc().NomeProgramma, owned by the application
// object, so they are held until it is destroyed.
IstanzaUnica& IstanzaProgramma();

// How long a copy that asked another to close waits for its marks (tests shorten it).
void impostaAttesaChiusura(std::chrono::milliseconds attesa);

} // namespace brelta
