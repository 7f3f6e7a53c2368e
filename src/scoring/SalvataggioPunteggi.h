#pragma once
// The save of one score and what goes with it, as one transaction on the shared connection:
// the row of wPunteggi, the athlete's other specialties for an absence or presence over the
// whole competition, the log row in wPunteggiStory, the athlete's running-total row in
// wPuntiSing and the copy of the competition's rows into the programme-and-season table.
// Only after the commit are the ranking flags raised. A failure rolls everything back and
// is shown once; the caller then keeps its entry as it was.
//
// What a save runs besides its row is given by a PianoSalvataggio: the totals step (the
// athlete's running-total row by default, a team screen's own step, or none) and extra steps
// of the caller, all inside the same transaction, before the commit. The steps are also
// offered one by one, for the screens that write in their own way (the correction dialog):
// each runs inside the caller's transaction and collects its errors.
#include "foundations/Database.h"
#include "foundations/PassiSql.h"
#include "scoring/Punteggio.h"
#include "scoring/Totali.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace brelta {

// One save: the row is found by competition, specialty code and card (WpnTessera, a team
// entry's key in acrobatic programmes).
struct RichiestaPunteggio {
    QString tessera;
    QString specialita;                            // WpnSpeCod
    TipoSalvataggio tipo = TipoSalvataggio::Punteggio;
    qint64 millesimi = 0;                          // the typed score (TipoSalvataggio::Punteggio)
    // Absence: every other specialty of the athlete absent too; presence (Riaperto): every
    // other specialty marked absent open again.
    bool tuttaLaGara = false;
};

struct EsitoSalvataggio {
    bool riuscito = false;
    QString nominativo;      // the row's WpnNominativo
    QString categoria;       // the row's WpnCatCod
};

// A totals step: rebuilds what the saved row feeds, for the row's card and category.
using PassoTotali = std::function<bool(qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori)>;
// An extra step of the caller, run after the totals step and before the block copy.
using PassoAggiuntivo = std::function<bool(qint32 gara, ErroriPasso& errori)>;

bool CalcolaRigaPunti(qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori);

struct PianoSalvataggio {
    PassoTotali totali = CalcolaRigaPunti;   // empty: no totals step
    QList<PassoAggiuntivo> passi;

    // A plan with no totals step.
    static PianoSalvataggio senzaTotali() { return PianoSalvataggio{PassoTotali{}, {}}; }
};

// The whole save on the active competition, in one transaction of its own (never nest it in
// another: the flags and the boxes would come before the outer commit). Refused (with a
// message) while wPunteggi was not rebuilt for it, or when no row matches. Any failing step
// rolls everything back, is shown once and leaves the flags as they were.
EsitoSalvataggio SalvaPunteggio(const RichiestaPunteggio& richiesta, const PianoSalvataggio& piano = {});

// The copy of the active competition's rows alone (before a backup file or a ranking), in its
// own transaction; raises both ranking flags after it. Refused like the save.
bool CopiaPunteggi();

// The two questions of an absence (titled "ASSENZA ATLETA") and the kind of save they lead
// to: absence for a row not marked "X" (with or without a score already entered), presence
// for a row marked "X"; the second asks for the whole competition.
struct DomandeAssenza {
    QString prima;
    QString seconda;
    TipoSalvataggio tipo = TipoSalvataggio::Assente;
};
DomandeAssenza DomandeAssenzaDi(const QString& stato, bool haPunteggio, const QString& nome);

// ---- The steps ----
// The work table of the scores, the default target of a row write.
inline const QString TabellaLavoroPunteggi = QStringLiteral("wPunteggi");
// The row update in tabella (wPunteggi, or a Punteggi_<suffisso> name given by
// TabellaStagione); righe receives the rows changed.
bool ScriviRigaPunteggio(qint32 gara, const RichiestaPunteggio& richiesta, ErroriPasso& errori, int* righe = nullptr,
                         const QString& tabella = TabellaLavoroPunteggi);
// The other specialties of the athlete for an absence or presence over the whole competition.
bool SegnaAltreSpecialita(qint32 gara, const RichiestaPunteggio& richiesta, ErroriPasso& errori);
// The log row of the row as it now stands, at the given time (a day serial).
bool RegistraStoriaPunteggio(qint32 gara, const QString& specialita, const QString& tessera, double ora,
                             ErroriPasso& errori);
// CalcolaRigaPunti (declared above): rebuilds the athlete's running-total row for one
// category, best score first, at most MaxSlotPunti slots.
// Replaces the competition's rows of Punteggi_<suffisso> with those of wPunteggi.
bool CopiaBloccoPunteggi(qint32 gara, const QString& suffisso, ErroriPasso& errori);

// ", WptSpeCod1, WptPunti1, WptClose1" and so on up to slot n: the slot columns of the running
// totals and team standings rows, in table order.
QString CampiSlot(int n);

// ---- Reading ----
// The athlete's rows in the work table (optionally of one category), as slots in best-first order.
QList<SlotPunti> SlotAtleta(qint32 gara, const QString& tessera, const QString& categoria, ErroriPasso& errori);

// One running-total row as the totals grid reads it.
struct RigaTotali {
    QString nominativo;
    QString categoria;
    QString tessera;
    QList<SlotPunti> slot;   // the stored slots in order, up to the programme's specialties
};
// The rows of a competition and category ordered by name (only the athlete's, with a card);
// numeroSlot slots each.
QList<RigaTotali> LeggiRigheTotali(qint32 gara, const QString& categoria, int numeroSlot, ErroriPasso& errori,
                                   const QString& tessera = QString());

// Whether every row of a score list is done (score above 0 or a state above " "); true for
// an empty list.
bool TuttiInseriti(const Recordset& elenco);

} // namespace brelta
