/*
 * Shows message boxes, text prompts and file or folder pickers through a Dialoghi object.
 * dialoghi() returns the object that installaDialoghi set, or otherwise a Qt-backed DialoghiQt.
 * MsgBox packs its arguments into a Messaggio. Each button set maps to an ordered list of answers;
 * the 1-based default index picks one of them, and each answer maps to a standard QMessageBox
 * button with an Italian caption. Every dialog is parented to the active window, and the message
 * box and the text prompt use the program name when no title is given.
 */
#include "foundations/Messaggi.h"
#include "foundations/Globali.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace brelta {

// The order here is the order of the buttons, and the 1-based default index counts in it.
QList<Risposta> RisposteDi(Pulsanti p)
{
    switch (p) {
    case Pulsanti::Ok: return {Risposta::Ok};
    case Pulsanti::OkAnnulla: return {Risposta::Ok, Risposta::Annulla};
    case Pulsanti::InterrompiRiprovaIgnora: return {Risposta::Interrompi, Risposta::Riprova, Risposta::Ignora};
    case Pulsanti::SiNoAnnulla: return {Risposta::Si, Risposta::No, Risposta::Annulla};
    case Pulsanti::SiNo: return {Risposta::Si, Risposta::No};
    case Pulsanti::RiprovaAnnulla: return {Risposta::Riprova, Risposta::Annulla};
    }
    // Reached only for a value outside the listed button sets.
    return {Risposta::Ok};
}

Risposta RispostaPredefinita(const Messaggio& m)
{
    const auto r = RisposteDi(m.pulsanti);
    // The default index counts from 1: 2 with SiNoAnnulla picks No, while 0 or an index past the
    // end picks the first answer.
    const int i = m.predefinito - 1;
    return (i >= 0 && i < r.size()) ? r[i] : r.first();
}

namespace {

// Not owned; the caller keeps the object alive, and installaDialoghi(nullptr) brings back the Qt
// dialogs.
Dialoghi* g_installati = nullptr;

QMessageBox::StandardButton pulsanteQt(Risposta r)
{
    switch (r) {
    case Risposta::Ok: return QMessageBox::Ok;
    case Risposta::Annulla: return QMessageBox::Cancel;
    case Risposta::Interrompi: return QMessageBox::Abort;
    case Risposta::Riprova: return QMessageBox::Retry;
    case Risposta::Ignora: return QMessageBox::Ignore;
    case Risposta::Si: return QMessageBox::Yes;
    case Risposta::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString didascalia(Risposta r)
{
    switch (r) {
    case Risposta::Ok: return QStringLiteral("OK");
    case Risposta::Annulla: return QStringLiteral("Annulla");
    case Risposta::Interrompi: return QStringLiteral("Interrompi");
    case Risposta::Riprova: return QStringLiteral("Riprova");
    case Risposta::Ignora: return QStringLiteral("Ignora");
    // Yes and No answer to their accelerators (S, N), as the program's own buttons do.
    case Risposta::Si: return QStringLiteral("&Sì");
    case Risposta::No: return QStringLiteral("&No");
    }
    return {};
}

} // namespace

Risposta DialoghiQt::messaggio(const Messaggio& m)
{
    // With no active window the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(m.titolo.isEmpty() ? TitoloApplicazione() : m.titolo);
    box.setText(m.testo);
    // Plain text, so that characters such as "<" in the message show as written and are not read
    // as markup.
    box.setTextFormat(Qt::PlainText);
    switch (m.icona) {
    case Icona::Nessuna: box.setIcon(QMessageBox::NoIcon); break;
    case Icona::Critica: box.setIcon(QMessageBox::Critical); break;
    case Icona::Domanda: box.setIcon(QMessageBox::Question); break;
    case Icona::Esclamazione: box.setIcon(QMessageBox::Warning); break;
    case Icona::Informazione: box.setIcon(QMessageBox::Information); break;
    }
    const auto risposte = RisposteDi(m.pulsanti);
    for (Risposta r : risposte) {
        QPushButton* b = box.addButton(pulsanteQt(r));
        // Only the caption changes; each button stays the standard button, which is how the click
        // is mapped back to an answer below.
        b->setText(didascalia(r));
    }
    box.setDefaultButton(pulsanteQt(RispostaPredefinita(m)));
    // Esc closes the box with Cancel or No when it has one, else with its only button.
    if (risposte.contains(Risposta::Annulla))
        box.setEscapeButton(pulsanteQt(Risposta::Annulla));
    else if (risposte.size() == 1)
        box.setEscapeButton(pulsanteQt(risposte.first()));
    box.exec();
    // The box may close without a click on a button of the list, for example from the window's
    // close control, in which case nothing matches.
    const auto scelto = box.standardButton(box.clickedButton());
    for (Risposta r : risposte)
        if (pulsanteQt(r) == scelto)
            return r;
    // Nothing matched: Cancel when the box offers it, otherwise the last answer (No for SiNo).
    return risposte.contains(Risposta::Annulla) ? Risposta::Annulla : risposte.last();
}

std::optional<QString> DialoghiQt::chiediTesto(const QString& titolo, const QString& domanda,
                                               const QString& predefinito, bool password)
{
    bool ok = false;
    const QString t = QInputDialog::getText(QApplication::activeWindow(),
                                            titolo.isEmpty() ? TitoloApplicazione() : titolo, domanda,
                                            password ? QLineEdit::Password : QLineEdit::Normal, predefinito, &ok);
    // Cancel gives nothing, which callers can tell apart from an empty text that was accepted.
    if (!ok)
        return std::nullopt;
    return t;
}

QString DialoghiQt::scegliFileDaAprire(const QString& titolo, const QString& cartella, const QString& filtro)
{
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), titolo, cartella, filtro);
}

QString DialoghiQt::scegliFileDaSalvare(const QString& titolo, const QString& percorso, const QString& filtro)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titolo, percorso, filtro);
}

QString DialoghiQt::scegliFileDaScrivere(const QString& titolo, const QString& percorso, const QString& filtro)
{
    // Like scegliFileDaSalvare, but picking a file that already exists asks no confirmation.
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), titolo, percorso, filtro, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString DialoghiQt::scegliCartella(const QString& titolo, const QString& iniziale)
{
    // Blanks around the starting folder are dropped before it is used.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), titolo, iniziale.trimmed());
}

Dialoghi& dialoghi()
{
    // Built on the first call even when another object is installed, and it lasts until the
    // program ends.
    static DialoghiQt reali;
    return g_installati ? *g_installati : reali;
}

void installaDialoghi(Dialoghi* d) { g_installati = d; }

QString TitoloApplicazione() { return Proc().NomeProgramma; }

Risposta MsgBox(const QString& testo, Pulsanti pulsanti, Icona icona, const QString& titolo, int predefinito)
{
    return dialoghi().messaggio(Messaggio{titolo, testo, pulsanti, icona, predefinito});
}

} // namespace brelta
