/*
 * Builds and repaints a score screen's two button rows from a SelezionePunteggi. Costruisci makes
 * the widgets once per load, replacing any earlier set, and wires each click to the matching
 * Azioni callback with its 1-based index. Mostra then sets captions, fonts, colours and visibility
 * from the selection's current states. Mostra indexes the selection's Categorie and Specialita by
 * list position, so it expects the selection that built the buttons, with at least as many entries
 * as there are buttons.
 */
#include "scoring/moduli/PulsantiSchermo.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Vestizione.h"
#include "scoring/moduli/PezziSchermi.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace brelta {

void PulsantiSchermo::Costruisci(const SelezionePunteggi& s, QWidget* rigaCategorie, QWidget* rigaSpecialita, bool barre,
                                 QObject* filtro, const Azioni& azioni)
{
    // Each button sits in its own cell widget, which also owns its badge or bar. Deleting the cell
    // (deferred until control returns to the event loop) removes all of them together.
    for (QWidget* w : cmdCateg)
        w->parentWidget()->deleteLater();
    for (QWidget* w : cmdSpec)
        w->parentWidget()->deleteLater();
    cmdCateg.clear();
    pctBarQta.clear();
    cmdSpec.clear();
    pctFunction.clear();
    // "&Blocca" is a direct child of the category row, not of a cell, so it is deleted on its own.
    // Before the first build it is still null.
    delete cmdBlocca;

    // The buttons share the row up to the club filter's button (11970 twips) and keep that
    // width when the window grows; no width is computed for a row without buttons.
    constexpr int kRigaPulsanti = 11970;
    // For example, 4 buttons get 11970 / 4 = 2992.5, rounded to 2993 twips each. Both rows use
    // this formula, each with its own button count.
    auto larghezza = [](int n) { return n > 0 ? int(std::lround(double(kRigaPulsanti) / n)) : 0; };
    // The rows are expected to carry a QHBoxLayout already; the cast does not check this.
    auto* riga = static_cast<QHBoxLayout*>(rigaSpecialita->layout());
    riga->setAlignment(Qt::AlignLeft);
    riga->setSpacing(0);
    // The index is 1-based, so it matches the object names, the callbacks' argument and
    // Specialita[i - 1].
    for (int i = 1; i <= s.NumeroSpecialita(); ++i) {
        auto* cella = new QWidget(rigaSpecialita);
        auto* v = new QVBoxLayout(cella);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* b = PulsanteColorato(cella, QStringLiteral("cmdSpec%1").arg(i), s.Specialita[i - 1].descrizione);
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
        b->setMinimumHeight(PixelDaTwips(395));
        b->setFixedWidth(PixelDaTwips(larghezza(s.NumeroSpecialita())));
        b->installEventFilter(filtro);
        // Specialty i shows the badge F(i+4), so the first one reads "F5".
        auto* tasto = Etichetta(cella, QStringLiteral("pctFunction%1").arg(i), QStringLiteral("F%1").arg(i + 4));
        SfondoPunteggi(tasto, 0x50FFFF);
        v->addWidget(tasto);
        v->addWidget(b);
        riga->addWidget(cella);
        // The callback is copied into the lambda together with i, so later changes to azioni do
        // not affect it.
        QObject::connect(b, &QPushButton::clicked, b, [a = azioni.specialita, i] { a(i); });
        cmdSpec << b;
        pctFunction << tasto;
    }
    auto* categorie = static_cast<QHBoxLayout*>(rigaCategorie->layout());
    categorie->setAlignment(Qt::AlignLeft);
    categorie->setSpacing(0);
    for (int i = 1; i <= s.NumeroCategorie(); ++i) {
        auto* cella = new QWidget(rigaCategorie);
        auto* v = new QVBoxLayout(cella);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        // The caption is left empty here; Mostra fills it from the category's state.
        auto* b = PulsanteColorato(cella, QStringLiteral("cmdCateg%1").arg(i), QString());
        b->setMinimumHeight(PixelDaTwips(395));
        b->setFixedWidth(PixelDaTwips(larghezza(s.NumeroCategorie())));
        b->installEventFilter(filtro);
        v->addWidget(b);
        // Bars exist only when barre is set, so pctBarQta may be empty while cmdCateg is not. When
        // bars exist, they follow the same order as the buttons.
        if (barre) {
            auto* barra = new QFrame(cella);
            barra->setObjectName(QStringLiteral("pctBarQta%1").arg(i));
            barra->setFixedHeight(PixelDaTwips(60));
            v->addWidget(barra, 0, Qt::AlignLeft);
            pctBarQta << barra;
        }
        categorie->addWidget(cella);
        QObject::connect(b, &QPushButton::clicked, b, [a = azioni.categoria, i] { a(i); });
        cmdCateg << b;
    }
    // "&Blocca" is added last to the category row, after every category cell.
    cmdBlocca = PulsanteColorato(rigaCategorie, QStringLiteral("cmdBlocca"), QStringLiteral("&Blocca"));
    cmdBlocca->installEventFilter(filtro);
    categorie->addWidget(cmdBlocca);
    QObject::connect(cmdBlocca, &QPushButton::clicked, cmdBlocca, azioni.blocca);
}

void PulsantiSchermo::Mostra(const SelezionePunteggi& s)
{
    // Indexed by button position, so Categorie must hold at least cmdCateg.size() entries.
    for (int i = 0; i < cmdCateg.size(); ++i) {
        const PulsanteCategoria& c = s.Categorie[i];
        QPushButton* b = cmdCateg[i];
        b->setText(c.didascalia());
        QFont f = b->font();
        f.setBold(c.grassetto());
        b->setFont(f);
        SfondoPunteggi(b, c.colore());
    }
    // Guards a call made before any Costruisci, when the button does not exist yet.
    if (cmdBlocca)
        cmdBlocca->setVisible(s.BloccaVisibile());
    for (int i = 0; i < cmdSpec.size(); ++i) {
        const PulsanteSpecialita& sp = s.Specialita[i];
        cmdSpec[i]->setEnabled(sp.abilitato());
        SfondoPunteggi(cmdSpec[i], sp.colore());
        // The function-key badge hides together with its specialty's key state, while the button
        // stays in place.
        pctFunction[i]->setVisible(sp.tastoVisibile());
    }
}

} // namespace brelta
