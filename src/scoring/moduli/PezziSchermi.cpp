/*
 * Helpers shared by the score screens, each working only on the widgets it is handed: background
 * colours, the backup icon, the ranking launch, an athlete's pop-up menu and the totals grid's
 * event wiring. They keep no state of their own. The one exception is CollegaGrigliaTotali, whose
 * lambdas hold a reference to the caller's toccata flag, so that flag must live as long as the
 * grid's connections.
 */
#include "scoring/moduli/PezziSchermi.h"
#include "foundations/Clessidra.h"
#include "foundations/FileCartelle.h"
#include "foundations/Globali.h"
#include "foundations/Griglia.h"
#include "foundations/GrigliaDati.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Schede.h"
#include "foundations/Vestizione.h"
#include "scoring/Totali.h"
#include "shell/ServiziSottosistemi.h"

#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace brelta {

void SfondoPunteggi(QWidget* w, qint32 windows)
{
    // The window colour resets the palette to the default, dropping any colour set before.
    if (windows == ColoreSfondoFinestra) {
        w->setPalette(QPalette());
        return;
    }
    // Base is set too, so that an editable box takes the same colour as its background.
    ColoraSfondo(w, windows);
    QPalette p = w->palette();
    p.setColor(QPalette::Base, ColoreDaWindows(windows));
    w->setPalette(p);
}

void ImmagineBackup(QLabel* image1, const QString& file)
{
    const QPixmap p(ImpostaSeparatoreFinale(Proc().CartellaImmagini, true) + file);
    image1->setPixmap(p);
    // A null pixmap (the file is missing or unreadable) falls back to text. Only "Alt.ico" gets
    // the "CSV!" text; every other file shows "CSV".
    if (p.isNull())
        image1->setText(file == QStringLiteral("Alt.ico") ? QStringLiteral("CSV!") : QStringLiteral("CSV"));
    // The property records which file was asked for, even when the picture did not load.
    image1->setProperty("immagine", file);
    image1->show();
}

void ApriClassifica(int indice, QWidget* schermo)
{
    Clessidra clessidra;
    Proc().Esito = 1;
    // The ranking kind is handed to the opened form through Ingressi, narrowed to qint16.
    Ingressi().PwdPrint.plIndexCl = qint16(indice);
    MostraForm(QString::fromLatin1(Proc().PasswordStampa.isEmpty() ? NomiForm::LanciaClassifica : NomiForm::PwdPrint), schermo);
}

void MenuSchedaAtleta(QWidget* schermo, GrigliaDati& elenco, int riga, const QString& nome, const QString& tessera,
                      const QString& extra)
{
    auto* menu = new QMenu(schermo);
    menu->setObjectName(QStringLiteral("Mp_popup"));
    // The menu deletes itself once closed, so repeated right clicks leave no menus behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* scheda = menu->addAction(QStringLiteral("&Scheda di ") + nome);
    scheda->setObjectName(QStringLiteral("Mu_SkAtl"));
    // The card and extra text are captured by value, so they remain valid after this function
    // returns.
    QObject::connect(scheda, &QAction::triggered, menu, [tessera, extra] { ApriSchedaAtleta(tessera, extra); });
    // The menu opens 10 twips in from the list's left edge, at the bottom of row riga (RowTop plus
    // RowHeight, in twips), then converted to screen pixels.
    menu->popup(elenco.mapToGlobal(QPoint(PixelDaTwips(10), PixelDaTwips(elenco.RowTop(riga) + elenco.RowHeight()))));
}

void CollegaGrigliaTotali(Griglia* griglia, std::function<void()> elimina, std::function<void(int, double)> ordina,
                          bool& toccata)
{
    // The key code is cleared through the reference before elimina runs.
    QObject::connect(griglia, &Griglia::KeyDown, griglia, [elimina](int& tasto, Qt::KeyboardModifiers) {
        if (tasto == Qt::Key_Delete) {
            tasto = 0;
            elimina();
        }
    });
    QObject::connect(griglia, &Griglia::MouseDown, griglia, [ordina](int pulsante, int, double x, double) { ordina(pulsante, x); });
    // A focus gain raises the flag. A focus loss refits the grid only while the flag is still
    // raised, and lowers it.
    QObject::connect(griglia, &Griglia::GotFocus, griglia, [&toccata] { toccata = true; });
    QObject::connect(griglia, &Griglia::LostFocus, griglia, [griglia, &toccata] {
        if (!toccata)
            return;
        toccata = false;
        // For example, the default widths 420+4000+300+780+0+0 make 5500 twips, and the grid
        // becomes 5800 twips wide.
        int larghezza = 300;
        for (int c = 0; c < griglia->Cols(); ++c)
            larghezza += griglia->ColWidth(c);
        griglia->setFixedWidth(PixelDaTwips(larghezza));
    });
}

} // namespace brelta
