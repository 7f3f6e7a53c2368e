/*
 * Builds a fixed box that shows, in a grid of caption and value rows, the computer name, the local
 * address and the public address. The constructor fills all three rows, so both address lookups
 * run before the box can appear. Each value is a framed, centred, plain-text label in a large bold
 * font. The size is fixed to the layout's hint once the texts are in place.
 */
#include "shell/moduli/CheckIP.h"
#include "foundations/Forme.h"
#include "foundations/Globali.h"
#include "foundations/Impostazioni.h"
#include "foundations/Ini.h"
#include "foundations/Vestizione.h"
#include "shell/moduli/Aggiorna.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace brelta {

CheckIP::CheckIP(QWidget* parent)
    : Modulo(parent)
{
    // Fixed, no close box; reopens where it was left, and saves its place when it closes.
    VestiModulo(this, {.nome = QStringLiteral("CheckIP"), .titolo = QStringLiteral("INDIRIZZO IP PUBBLICO"),
                       .finestra = TipoFinestra::DialogoSenzaChiusura,
                       .posizione = ModoPosizione::PosizioneSalvata, .salvaPosizione = true,
                       .tasti = TastiComuni::No});
    auto* griglia = new QGridLayout(this);

    const QString didascalie[3] = {QStringLiteral("Nome  del PC"), QStringLiteral("Indirizzo IP Locale"),
                                   QStringLiteral("Indirizzo IP Pubblico")};
    const QString nomi[3] = {QStringLiteral("lbHostName"), QStringLiteral("lbIpLocale"), QStringLiteral("lbIpPublic")};
    const QFont carattere = CarattereWindows(QStringLiteral("Courier New"), 12, true);
    // Filled row by row in the loop, then handed to the named fields in the same order as the
    // captions.
    QLabel* valori[3];
    for (int i = 0; i < 3; ++i) {
        auto* didascalia = new QLabel(didascalie[i], this);
        didascalia->setObjectName(QStringLiteral("Label1%1").arg(i));
        griglia->addWidget(didascalia, i, 0);
        valori[i] = new QLabel(this);
        valori[i]->setObjectName(nomi[i]);
        // Plain text, so host names and addresses are always shown literally.
        valori[i]->setTextFormat(Qt::PlainText);
        valori[i]->setAlignment(Qt::AlignCenter);
        valori[i]->setFrameShape(QFrame::Box);
        valori[i]->setFont(carattere);
        valori[i]->setMinimumWidth(200);
        valori[i]->setStyleSheet(QStringLiteral("background: white; color: #000080;"));
        griglia->addWidget(valori[i], i, 1);
    }
    lbHostName_ = valori[0];
    lbIpLocale_ = valori[1];
    lbIpPublic_ = valori[2];
    lbIpPublic_->setText(kInternetScollegato);

    auto* uscita = PulsanteStandard(this, Pulsante::Uscita, QStringLiteral("Command1"));
    uscita->setAutoDefault(true);  // Enter presses it while it has the focus
    connect(uscita, &QPushButton::clicked, this, &QDialog::accept);
    griglia->addWidget(uscita, 3, 1, Qt::AlignRight);

    // Both lookups run here, inside the constructor, before the box can be shown.
    lbIpLocale_->setText(LeggiIpLocale());
    lbIpPublic_->setText(LeggiIpPubblico());
    lbHostName_->setText(Proc().NomeHostLocale.trimmed());
    // Fixed only after the texts are set, so the box fits its longest value; the 200-pixel minimum
    // width keeps short values from narrowing it.
    setFixedSize(sizeHint());
}

} // namespace brelta
