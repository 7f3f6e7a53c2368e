#pragma once
#include "scoring/SchermoPunteggi.h"

#include <QList>
#include <functional>

class QFrame;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace brelta {

// The specialty buttons cmdSpec(i) with their function-key badges pctFunction(i), and the
// category buttons cmdCateg(i) (with the completion bars pctBarQta(i) where the screen has
// them) and "&Blocca", made at load into two rows that share one width.
class PulsantiSchermo {
public:
    struct Azioni {
        std::function<void(int)> categoria;
        std::function<void(int)> specialita;
        std::function<void()> blocca;
    };
    // Rebuilds the buttons of the selection; filtro receives their events.
    void Costruisci(const SelezionePunteggi& s, QWidget* rigaCategorie, QWidget* rigaSpecialita, bool barre,
                    QObject* filtro, const Azioni& azioni);
    // Captions, fonts, colours, badges and "&Blocca" from the states.
    void Mostra(const SelezionePunteggi& s);

    QList<QPushButton*> cmdCateg;
    QList<QFrame*> pctBarQta;
    QList<QPushButton*> cmdSpec;
    QList<QLabel*> pctFunction;
    QPushButton* cmdBlocca = nullptr;
};

} // namespace brelta
