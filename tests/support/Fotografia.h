#pragma once
// Looking at a screen by eye: with BRELTA_FOTO set to a folder, the window is saved there as
// nome.png (e.g. BRELTA_FOTO=/tmp build/tests/test_competitions --gtest_filter=*Fotografia).
#include <QString>
#include <QWidget>

namespace brelta::test {

inline QString cartellaFoto() { return qEnvironmentVariable("BRELTA_FOTO"); }
inline bool fotografa(QWidget& w, const QString& nome)
{
    return w.grab().save(cartellaFoto() + QStringLiteral("/") + nome + QStringLiteral(".png"));
}

} // namespace brelta::test
