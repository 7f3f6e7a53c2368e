/*
 * Implements the modal worksheet chooser. Its inputs and its result live in a StatoSelSheet
 * reached through stato() rather than in the form's members, so the static setters can run before
 * any form exists and pgNameSheet can be read after the form is gone. Scegli sets the club and the
 * file, runs the dialog, then reads the result. Form_Load copies the inputs into the labels and
 * fills the list from Proc().NomiFogli with nothing selected. The two buttons write the result and
 * close the dialog.
 */
#include "exchange/moduli/SelSheet.h"

#include "foundations/GrigliaUnita.h"
#include "foundations/Globali.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brelta {

namespace {

// Carries the club, the file and the chosen sheet across the static calls and the dialog's
// lifetime.
struct StatoSelSheet {
    QString plSocieta;
    QString plFile;
    QString pgNameSheet;
};

StatoSelSheet& stato()
{
    return ProprietaModulo<StatoSelSheet>();
}

constexpr qint64 kColoreTitolo = 0x800000;
constexpr qint64 kColoreValori = 0xFFFCFC;

QLabel* valore(QWidget* genitore, const QString& nome)
{
    // Values appear as bordered labels on a light background; turning off text interaction keeps
    // them from being selected or edited.
    auto* l = Etichetta(genitore, nome, QString(), {.coloreSfondo = kColoreValori, .bordo = true});
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace

SelSheet::SelSheet(QWidget* parent) : Modulo(parent)
{
    VestiModulo(this, {.nome = QStringLiteral("SelSheet"),
                       .titolo = QStringLiteral("SELEZIONE DEL FOGLIO"),
                       .finestra = TipoFinestra::Dialogo,
                       .posizione = ModoPosizione::Cascata});
    auto* titolo = Etichetta(this, QStringLiteral("Label3"), QStringLiteral("IMPORTAZIONE ISCRIZIONI DA FILE EXCEL"));
    titolo->setAlignment(Qt::AlignCenter);
    QFont f = titolo->font();
    f.setBold(true);
    titolo->setFont(f);
    ColoraTesto(titolo, kColoreTitolo);

    societa_ = valore(this, QStringLiteral("lbDati0"));
    file_ = valore(this, QStringLiteral("lbDati1"));
    cbSheet_ = new QComboBox(this);
    cbSheet_->setObjectName(QStringLiteral("cbSheet"));
    cbSheet_->setEditable(false);

    auto* griglia = new QGridLayout;
    griglia->addWidget(Etichetta(this, QStringLiteral("lbSheet0"), QStringLiteral("Società:")), 0, 0);
    griglia->addWidget(societa_, 0, 1);
    griglia->addWidget(Etichetta(this, QStringLiteral("lbSheet1"), QStringLiteral("File:")), 1, 0);
    griglia->addWidget(file_, 1, 1);
    griglia->addWidget(Etichetta(this, QStringLiteral("lbSheet13"), QStringLiteral("Foglio")), 2, 0);
    griglia->addWidget(cbSheet_, 2, 1);
    griglia->setColumnStretch(1, 1);

    auto* conferma = PulsanteStandard(this, Pulsante::Conferma, QStringLiteral("cmdSheet1"));
    auto* abbandona = PulsanteStandard(this, Pulsante::Abbandona, QStringLiteral("cmdSheet0"));
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(conferma);
    pulsanti->addWidget(abbandona);

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(titolo);
    colonna->addLayout(griglia);
    colonna->addLayout(pulsanti);
    // The size is given in twips and converted to pixels: 6900 by 1995 twips.
    setFixedSize(PixelDaTwips(6900), PixelDaTwips(1995));

    connect(conferma, &QPushButton::clicked, this, [this] {
        // Form_Load leaves no sheet selected, so confirming without picking one gives "", the same
        // result as abandoning.
        stato().pgNameSheet = cbSheet_->currentIndex() >= 0 ? cbSheet_->currentText() : QString();
        accept();
    });
    connect(abbandona, &QPushButton::clicked, this, [this] {
        // Abandoning clears the result again, even though Form_Load already cleared it.
        stato().pgNameSheet.clear();
        reject();
    });
}

void SelSheet::setPlSocieta(const QString& societa) { stato().plSocieta = societa; }
void SelSheet::setPlFile(const QString& file) { stato().plFile = file; }
QString SelSheet::pgNameSheet() { return stato().pgNameSheet; }

void SelSheet::Form_Load()
{
    // Closed without either button, the chooser gives no sheet.
    stato().pgNameSheet.clear();
    societa_->setText(stato().plSocieta);
    file_->setText(stato().plFile);
    cbSheet_->clear();
    cbSheet_->addItems(Proc().NomiFogli);
    // No sheet is preselected, so the user must pick one. When NomiFogli is empty, the list is
    // empty and confirming gives "".
    cbSheet_->setCurrentIndex(-1);
}

// The inputs are stored before the form is built, because Form_Load reads them from the shared
// state. The form lives on the stack only for the exec, and the result is read from the shared
// state after it closes.
QString SelSheet::Scegli(const QString& societa, const QString& file, QWidget* parent)
{
    setPlSocieta(societa);
    setPlFile(file);
    SelSheet form(parent);
    form.exec();
    return pgNameSheet();
}

} // namespace brelta
