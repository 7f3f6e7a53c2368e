#pragma once
// The team score screen opened as a user opens it, for its widget tests: a team competition
// running today, the screens registered, the main window acting (an F-key, a category
// button), the steps run on the open screen, which is then closed by its exit button.
#include "SchermoPunteggiProva.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Suoni.h"
#include "scoring/Registrazione.h"
#include "scoring/TabellaPunteggi.h"
#include "scoring/moduli/PunteggiTeam.h"
#include "shell/ServiziSottosistemi.h"
#include "shell/moduli/Startup.h"
#include "support/Comandi.h"
#include "support/PilotaDialoghi.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brelta::test {

inline QStringList voci(QComboBox* c)
{
    QStringList v;
    for (int i = 0; i < c->count(); ++i)
        v << c->itemText(i);
    return v;
}

// A team competition running today with the screens registered and the work table rebuilt.
struct Schermo {
    GaraProva g{0, true};
    int bip = 0;
    QList<QPoint> cursore;
    Schermo()
    {
        AzzeraRegistroForm();
        RegistraPunteggi();
        Proc().CartellaImmagini = g.amb.percorso(QStringLiteral("Images"));
        impostaSegnaleAcustico([this] { ++bip; });
        impostaSpostaCursore([this](int x, int y) { cursore << QPoint(x, y); });
        ProprietaModulo<StatoPunteggiTeam>() = StatoPunteggiTeam{};
    }
    ~Schermo()
    {
        ProprietaModulo<StatoPunteggiTeam>() = StatoPunteggiTeam{};
        AzzeraSelezione();
    }
    // Opens the main window and acts there (an F-key, a category button); the steps run on the
    // open team screen, which is then closed by its exit button (a pending backup: No).
    void apri(const std::function<void(Startup&)>& azione, const std::function<void(QDialog*)>& passo)
    {
        DallaPrincipale(azione, [&](QDialog* d) {
            passo(d);
            if (d->isVisible()) {
                g.amb.dialoghi.rispondi({Risposta::No});
                controllo<QPushButton>(d, "Command10")->click();
                pilota::attendiChiusura(d);
            }
        });
    }
    void apriConTasto(int tastoF, const QString& categoria, const std::function<void(QDialog*)>& passo)
    {
        apri(
            [&](Startup& w) {
                Proc().CategoriaScelta = categoria;
                Proc().IndiceCategoriaScelta = categoria.isEmpty() ? 0 : 1;
                pilota::premi(&w, tastoF);
            },
            passo);
    }
    // A picture of the screen opened by F5 on ALLIEVE, saved to file after the steps, at the size
    // BRELTA_FOTO_DIM gives ("1400x650" by default).
    void fotografa(const QString& file, const std::function<void(QDialog*)>& passi)
    {
        apriConTasto(Qt::Key_F5, QStringLiteral("ALLIEVE"), [&](QDialog* d) {
            const QStringList dim = qEnvironmentVariable("BRELTA_FOTO_DIM", QStringLiteral("1400x650")).split(QLatin1Char('x'));
            d->resize(dim.value(0).toInt(), dim.value(1).toInt());
            passi(d);
            pilota::attendi(50);
            EXPECT_TRUE(d->grab().save(file));
        });
    }
};

} // namespace brelta::test
