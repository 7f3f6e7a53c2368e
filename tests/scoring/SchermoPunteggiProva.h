#pragma once
// What the widget tests of both score screens share: their controls by name, a work-table row
// read back, the screen opened from the main window, and a save the database refuses.
#include "GaraProva.h"
#include "foundations/Globali.h"
#include "scoring/TabellaPunteggi.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "support/PilotaDialoghi.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace brelta::test {

template <class T>
inline T* controllo(QWidget* f, const char* nome)
{
    T* c = f->findChild<T*>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
}

// The work table's score and absence mark of an athlete in a specialty.
inline QVariantList riga(const GaraProva& g, const QString& tessera, const char* spe)
{
    return g.lettura().righe(QStringLiteral("SELECT WpnPunteggio, WpnAssente FROM wPunteggi WHERE WpnTessera = ? AND WpnSpeCod = ?"),
                             {tessera, QString::fromLatin1(spe)})
        .value(0);
}

// passo run on the modal screen that apri opens, once it has settled; true when it ran.
inline bool SulModale(const std::function<void()>& apri, const std::function<void(QDialog*)>& passo)
{
    pilota::Passi passi;
    bool fatto = false;
    passi.poi([&](QDialog* d) {
        pilota::attendi(30);
        passo(d);
        fatto = true;
    });
    passi.avvia();
    apri();
    EXPECT_TRUE(passi.finiti());
    return fatto;
}

// The main window on the active competition with the score work table rebuilt: azione acts
// there (an F-key, a category button) and passo runs on the screen it opens.
inline void DallaPrincipale(const std::function<void(Startup&)>& azione, const std::function<void(QDialog*)>& passo)
{
    Startup w;
    w.CaricaGaraAttiva();
    ASSERT_EQ(Proc().GaraAttiva.BasCodice, 1);
    ASSERT_TRUE(RicostruisciTabellaPunteggi());
    EXPECT_TRUE(SulModale([&] { azione(w); }, passo));
}

// The score screen opened with F5 from the main window, "ALLIEVE" (its first category button)
// remembered as chosen; passo runs on it.
inline void AllieveConF5(const std::function<void(QDialog*)>& passo)
{
    DallaPrincipale(
        [](Startup& w) {
            Proc().CategoriaScelta = QStringLiteral("ALLIEVE");
            Proc().IndiceCategoriaScelta = 1;
            pilota::premi(&w, Qt::Key_F5);
        },
        passo);
}

// A score of 9 typed for "ro" on the open screen d and confirmed while the database refuses
// every save into the season's table: the score stays in its box, shown as atteso, with one
// error box and nothing stored; then the database takes saves again.
inline void SalvataggioRifiutato(GaraProva& g, QDialog* d, const QString& atteso)
{
    g.db->esegui(QStringLiteral("CREATE TRIGGER rifiuta BEFORE INSERT ON Punteggi_GAF_26"
                                " BEGIN SELECT RAISE(ABORT, 'copia rifiutata'); END"));
    digita(d, QStringLiteral("ro"));
    digita(d, QStringLiteral("9"));
    invio(d);
    auto* punti = controllo<QLineEdit>(d, "Txt2");
    EXPECT_EQ(punti->text(), atteso);
    EXPECT_TRUE(punti->isVisible());
    EXPECT_EQ(g.amb.dialoghi.messaggi.size(), 1);
    EXPECT_EQ(riga(g, QStringLiteral("0001"), "COR"), (QVariantList{0.0, QStringLiteral(" ")}));
    g.db->esegui(QStringLiteral("DROP TRIGGER rifiuta"));
}

} // namespace brelta::test
