#pragma once
// A scripted stand-in for every box of the program: it records what each box showed
// and gives the answers queued by the test (the default button when none is queued).
#include "foundations/Messaggi.h"

#include <QList>
#include <deque>
#include <functional>

namespace brelta::test {

class DialoghiFinti : public Dialoghi {
public:
    DialoghiFinti() { installaDialoghi(this); }
    ~DialoghiFinti() override { installaDialoghi(nullptr); }

    QList<Messaggio> messaggi;           // every box shown, in order
    std::deque<Risposta> risposte;       // next answers of message boxes
    std::deque<std::optional<QString>> testi;  // next answers of input boxes (nullopt = cancel)
    std::deque<QString> file;            // next answers of file and folder pickers
    QStringList domande;                 // prompts of the input boxes

    void rispondi(std::initializer_list<Risposta> r) { risposte.insert(risposte.end(), r); }
    // The last box shown; an empty one when none was (a test then fails on its text).
    const Messaggio& ultimo() const
    {
        static const Messaggio nessuno{};
        return messaggi.isEmpty() ? nessuno : messaggi.last();
    }
    QStringList testiMostrati() const;

    Risposta messaggio(const Messaggio& m) override;
    std::optional<QString> chiediTesto(const QString& titolo, const QString& domanda,
                                       const QString& predefinito, bool password) override;
    QString scegliFileDaAprire(const QString&, const QString&, const QString&) override { return prossimoFile(); }
    QString scegliFileDaSalvare(const QString&, const QString&, const QString&) override { return prossimoFile(); }
    QString scegliCartella(const QString&, const QString&) override { return prossimoFile(); }

private:
    QString prossimoFile();
};

// The boxes of a test's child process (a second program): each goes to the given function,
// answered with its default button, never waited for.
class DialoghiFiglio : public Dialoghi {
public:
    explicit DialoghiFiglio(std::function<void(const Messaggio&)> nota) : nota_(std::move(nota)) { installaDialoghi(this); }
    ~DialoghiFiglio() override { installaDialoghi(nullptr); }
    Risposta messaggio(const Messaggio& m) override
    {
        nota_(m);
        return RispostaPredefinita(m);
    }
    std::optional<QString> chiediTesto(const QString&, const QString&, const QString&, bool) override { return {}; }
    QString scegliFileDaAprire(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliFileDaSalvare(const QString&, const QString&, const QString&) override { return {}; }
    QString scegliCartella(const QString&, const QString&) override { return {}; }

private:
    std::function<void(const Messaggio&)> nota_;
};

} // namespace brelta::test
