#include "masterdata/moduli/GtbGiudici.h"
#include "foundations/Archivi.h"
#include "foundations/GrigliaUnita.h"
#include "foundations/Tastiera.h"
#include "masterdata/EditoriAnagrafici.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace brelta {

namespace {
constexpr int kCampoSocieta = 5;   // GiuSocieta, the field after the four boxes
}

GtbGiudici::GtbGiudici(QWidget* parent) : FinestraEditor(DescrizioneGiudici(), parent)
{
    auto* etichetta = new QLabel(QStringLiteral("Società"), pannelloCaselle());
    etichetta->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cbSocieta_ = new QComboBox(pannelloCaselle());
    cbSocieta_->setObjectName(QStringLiteral("cbSocieta"));
    cbSocieta_->setFixedWidth(PixelDaTwips(4695));
    cbSocieta_->setFont(casella(2)->font());
    etichetta->setBuddy(cbSocieta_);
    cbSocCod_ = new QComboBox(pannelloCaselle());
    cbSocCod_->setObjectName(QStringLiteral("cbSocCod"));
    cbSocCod_->hide();
    grigliaCaselle()->addWidget(etichetta, 2, 0);
    grigliaCaselle()->addWidget(cbSocieta_, 2, 1, Qt::AlignLeft);
    cbSocieta_->installEventFilter(this);
    connect(cbSocieta_, &QComboBox::currentIndexChanged, this, [this] {
        if (!controlliSospesi())
            societaScelta();
    });
}

qint32 GtbGiudici::codiceScelto() const
{
    return NumeroCome<qint32>(CodiceSelezionato(cbSocieta_, cbSocCod_, true), 0);
}

void GtbGiudici::caricaPropri()
{
    sospendiControlli(true);
    CaricaComboTabella(cbSocieta_, cbSocCod_, QStringLiteral("Societa"), true);
    sospendiControlli(false);
}

void GtbGiudici::societaScelta()
{
    const qint32 codice = codiceScelto();
    c_.impostaValore(kCampoSocieta, QString::number(codice));
    if (c_.modo() != ControlloreEditor::Elenco)
        return;
    // The judges of the chosen club (0: the empty entry, judges of no club), by club code.
    c_.impostaFiltro(QString::fromLatin1(FiltroSocietaGiudici),
                     {QStringLiteral("GiuSocieta"), ControlloreEditor::Confronto::Uguale, codice});
    c_.svuotaRicerca();
    c_.impostaColonnaOrdine(4);
    c_.caricaElenco();
    riempiGriglia();
}

void GtbGiudici::pulisciPropri()
{
    c_.rimuoviFiltro(QString::fromLatin1(FiltroSocietaGiudici));
    cbSocieta_->setCurrentIndex(-1);
}

void GtbGiudici::mostraPropri(bool daElenco)
{
    Q_UNUSED(daElenco);
    if (c_.modo() == ControlloreEditor::Inserimento) {
        // A club chosen as a filter becomes the new judge's club.
        c_.impostaValore(kCampoSocieta, QString::number(codiceScelto()));
        return;
    }
    // The entry of the judge's club by its code, so that two clubs of one name stay apart; the
    // empty entry when the code is 0, missing or no longer a club.
    const QString codice = QString::number(NumeroCome<qint32>(ValoreCampo(c_.valore(kCampoSocieta)), 0));
    int voce = 0;
    for (int i = 0; i < cbSocieta_->count(); ++i) {
        const int posizione = cbSocieta_->itemData(i).toInt();
        if (i > 0 && posizione >= 0 && posizione < cbSocCod_->count() && cbSocCod_->itemText(posizione) == codice) {
            voce = i;
            break;
        }
    }
    cbSocieta_->setCurrentIndex(voce);
    c_.impostaValore(kCampoSocieta, QString::number(codiceScelto()));
}

void GtbGiudici::casellaCambiata(int i)
{
    // A name or notes search takes the place of the club filter.
    if (c_.modo() == ControlloreEditor::Elenco)
        c_.rimuoviFiltro(QString::fromLatin1(FiltroSocietaGiudici));
    FinestraEditor::casellaCambiata(i);
}

bool GtbGiudici::tastoFinestra(QKeyEvent* evento)
{
    // Esc clears the club list's selection, in every mode, and goes on to the common keys.
    if (evento->key() == Qt::Key_Escape && cbSocieta_->hasFocus())
        cbSocieta_->setCurrentIndex(-1);
    return false;
}

bool GtbGiudici::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == cbSocieta_) {
        if (evento->type() == QEvent::FocusIn)
            sospendiControlli(false);
        if (evento->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(evento)->key();
            if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
                if (c_.modo() == ControlloreEditor::Elenco) {
                    societaScelta();
                    vaiAllElenco();
                } else {
                    InviaTab();
                }
                return true;
            }
        }
    }
    return FinestraEditor::eventFilter(oggetto, evento);
}

} // namespace brelta
