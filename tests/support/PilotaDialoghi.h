#pragma once
// Drives modal dialogs from inside their own event loop: each step runs on the dialog that is
// modal at that moment, once the steps before it and the work they queued are done.
#include "foundations/Clessidra.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

namespace brelta::test::pilota {

inline void attendi(int ms)
{
    // A few passes however long a loaded machine keeps the test from running, so that the
    // work the last event queued (zero timers, posted events) is always done.
    QElapsedTimer t;
    t.start();
    int passi = 0;
    do {
        QApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (++passi < 4 || t.elapsed() < ms);
}

// Lets a dialog's queued work run until it has closed (a loaded machine takes its time), at
// most 20 seconds.
inline void attendiChiusura(QWidget* d)
{
    QElapsedTimer t;
    t.start();
    while (d->isVisible() && t.elapsed() < 20000)
        attendi(20);
}

// Makes the window active, so that focus moves inside it send their events.
inline bool attiva(QWidget* w)
{
    w->activateWindow();
    QApplication::setActiveWindow(w);
    QElapsedTimer t;
    t.start();
    while (!w->isActiveWindow() && t.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return w->isActiveWindow();
}

inline void premi(QWidget* w, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QKeyEvent giu(QEvent::KeyPress, tasto, modificatori);
    QApplication::sendEvent(w, &giu);
    QKeyEvent su(QEvent::KeyRelease, tasto, modificatori);
    QApplication::sendEvent(w, &su);
}

// A key as the user presses it in a window: to the control that has the focus there.
inline void premiNellaFinestra(QWidget* finestra, int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier)
{
    QWidget* fuoco = QApplication::focusWidget();
    premi(fuoco && fuoco->window() == finestra ? fuoco : finestra, tasto, modificatori);
}

// A key as a keyboard sends it: the work queued before done (no one types faster than the
// program settles), the press to the control that has the focus, the work it queued done,
// then the release to the control that has the focus after it.
inline void batti(int tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier, const QString& testo = {})
{
    attendi(0);
    if (QWidget* dest = QApplication::focusWidget()) {
        QKeyEvent giu(QEvent::KeyPress, tasto, modificatori, testo);
        QApplication::sendEvent(dest, &giu);
    }
    attendi(0);
    if (QWidget* dest = QApplication::focusWidget()) {
        QKeyEvent su(QEvent::KeyRelease, tasto, modificatori, testo);
        QApplication::sendEvent(dest, &su);
    }
    attendi(0);
}

// Gives the box the focus, types the text and presses Enter.
inline void digitaEInvia(QLineEdit* casella, const QString& testo)
{
    attiva(casella->window());
    casella->setFocus(Qt::OtherFocusReason);
    casella->setText(testo);
    premi(casella, Qt::Key_Return);
}

class Passi {
public:
    using Passo = std::function<void(QDialog*)>;
    Passi() = default;
    Passi(const Passi&) = delete;
    ~Passi() { timer_.stop(); }

    Passi& poi(Passo p)
    {
        passi_.push_back(std::move(p));
        return *this;
    }
    // Starts polling: a step runs when a modal dialog is up, a little after the step before.
    void avvia()
    {
        timer_.setInterval(15);
        QObject::connect(&timer_, &QTimer::timeout, [this] { prossimo(); });
        // Whether the pass of the event loop that fires the timer may wait for events: a loop
        // that is idle, not one the program runs in the middle of its own work.
        if (QAbstractEventDispatcher* eventi = QAbstractEventDispatcher::instance()) {
            QObject::connect(eventi, &QAbstractEventDispatcher::aboutToBlock, &timer_, [this] { inAttesa_ = true; });
            QObject::connect(eventi, &QAbstractEventDispatcher::awake, &timer_, [this] { inAttesa_ = false; });
        }
        timer_.start();
    }
    bool finiti() const { return passi_.empty(); }

private:
    void prossimo()
    {
        if (inCorso_)
            return;
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (passi_.empty()) {
            timer_.stop();
            return;
        }
        if (!d || !d->isVisible())
            return;
        // A step is the user's input: while the busy cursor is on, the program lets events through
        // only to show it, and keeps the user's input for when its work is done (a step run then
        // would read or press a form halfway through an update). A dialog opened inside that
        // work waits for events in a loop of its own, and is driven there.
        if (ClessidraVisibile() && !inAttesa_)
            return;
        inCorso_ = true;
        Passo p = std::move(passi_.front());
        passi_.pop_front();
        attiva(d);
        p(d);
        inCorso_ = false;
    }

    std::deque<Passo> passi_;
    QTimer timer_;
    bool inCorso_ = false;
    bool inAttesa_ = false;
};

// ---- Controls ----

// A left click (press and release) near the control's top left corner.
inline void clic(QWidget* w)
{
    const QPointF p(2, 2);
    QMouseEvent giu(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &giu);
    QMouseEvent su(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &su);
}

// The form's control of that object name and kind; a test failure (and nullptr) when none.
template <class T>
T* figlio(const QWidget& w, const QString& nome)
{
    T* f = w.findChild<T*>(nome);
    if (!f)
        ADD_FAILURE() << "no control " << nome.toStdString();
    return f;
}

} // namespace brelta::test::pilota
