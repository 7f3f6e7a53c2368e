#pragma once
// Small pieces both score screens use: the colours of their controls, the backup icon, the
// ranking launch, the athlete's pop-up menu and the totals grid's events.
#include <QString>
#include <QtGlobal>
#include <functional>

class QLabel;
class QWidget;

namespace brelta {

class Griglia;
class GrigliaDati;

// A background from a Windows colour (also the base of a box); ColoreSfondoFinestra gives the
// palette's own back.
void SfondoPunteggi(QWidget* w, qint32 windows);
// The backup state icon Image1 shown with its picture from the images folder ("Alt.ico" a
// backup due, "Via.ico" written); a missing picture still shows the state, as text.
void ImmagineBackup(QLabel* image1, const QString& file);
// A ranking of kind indice from a score screen: the launcher at once when no print password
// is set, the password form otherwise; the busy cursor meanwhile.
void ApriClassifica(int indice, QWidget* schermo);
// A list row's pop-up menu Mp_popup, just under the row: "&Scheda di " and the name opens the
// athlete's note card (Mu_SkAtl) with the extra text.
void MenuSchedaAtleta(QWidget* schermo, GrigliaDati& elenco, int riga, const QString& nome, const QString& tessera,
                      const QString& extra);
// The totals grid's own events: Delete runs elimina, a mouse press ordina (button, x in
// twips); a grid whose columns the user changed is fitted to them (300 twips more) when it is
// left, unless a header press lowered toccata in between.
void CollegaGrigliaTotali(Griglia* griglia, std::function<void()> elimina, std::function<void(int, double)> ordina,
                          bool& toccata);

} // namespace brelta
