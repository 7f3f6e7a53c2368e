#include "foundations/Modulo.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace brelta;

namespace {

struct ModuloProva : Modulo {
    int caricamenti = 0;
    int scaricamenti = 0;
    void Form_Load() override { ++caricamenti; }
    void Form_Unload() override { ++scaricamenti; }
};

} // namespace

TEST(Modulo, EveryOpeningLoadsOnceAndEveryCloseAfterALoadUnloads)
{
    ModuloProva m;
    m.done(0);  // closed before it ever showed: nothing to unload
    EXPECT_EQ(m.scaricamenti, 0);
    for (int apertura = 1; apertura <= 2; ++apertura) {
        QTimer::singleShot(0, &m, [&m] {
            m.hide();
            m.show();  // a second show of the same opening loads nothing more
            m.accept();
        });
        m.exec();
        EXPECT_EQ(m.caricamenti, apertura);
        EXPECT_EQ(m.scaricamenti, apertura);
        EXPECT_FALSE(m.caricato());
    }
}
