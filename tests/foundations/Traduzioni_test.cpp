/*
 * Installs Qt's own Italian translations and checks them on the non-native colour dialog. With the
 * ampersands removed, its Cancel button and its custom-colour button must read in Italian. A
 * second install must succeed as well.
 */
#include "foundations/Traduzioni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace brelta;

TEST(TraduzioniQt, TheColourChooserSpeaksItalian)
{
    ASSERT_TRUE(InstallaTraduzioniQt()) << CartellaTraduzioniQt().toStdString();
    EXPECT_TRUE(InstallaTraduzioniQt());  // once is enough
    QColorDialog scelta;
    scelta.setOption(QColorDialog::DontUseNativeDialog);
    scelta.show();
    QDialogButtonBox* pulsanti = scelta.findChild<QDialogButtonBox*>();
    ASSERT_NE(pulsanti, nullptr);
    EXPECT_EQ(pulsanti->button(QDialogButtonBox::Cancel)->text().remove('&'), "Annulla");
    QStringList testi;
    for (QAbstractButton* b : scelta.findChildren<QAbstractButton*>())
        testi << b->text().remove('&');
    EXPECT_TRUE(testi.contains("Aggiungi ai colori personalizzati")) << testi.join(" | ").toStdString();
    scelta.hide();
}
