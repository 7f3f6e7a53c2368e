#pragma once
// The main window: the header with the active competition (state word, competition line,
// host club, the button that chooses the active competition), one button per category with
// registered athletes and one per specialty of the programme while the competition is open
// for work, and the menu bar (MenuPrincipale). It stays for the whole run; closing it ends
// the program. The start-up (Avvio.h) dresses it through FinestraAvvio.
#include "shell/Avvio.h"

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <functional>

class QLabel;
class QPainter;
class QStyle;
class QKeyEvent;

namespace brelta {

class MenuPrincipale;

// The program's style (a new one, the caller owns it): the platform's own, except that the
// extension arrows of menu bars and tool bars (the same pictures) are read by the built-in PNG
// reader with their format given, so that building a menu bar loads no image plugin. The
// program sets it once, before its first widget.
QStyle* CreaStileProgramma();

// The raised edge of a graphical button (sunken while pressed), around a plain face in the
// palette's Button colour: the light edge above and left, the dark edge below and right.
void DisegnaRilievo(QPainter& g, const QRect& r, const QPalette& tavolozza, bool premuto);

// A button of the "graphical" kind: its own background colour, an optional picture above
// its caption, a caption that wraps over several lines.
class PulsanteGrafico : public QPushButton {
    Q_OBJECT
public:
    explicit PulsanteGrafico(QWidget* parent = nullptr);
    void setColoreSfondo(const QColor& colore);
    QColor coloreSfondo() const { return sfondo_; }
    void setImmagine(const QPixmap& immagine);
    QPixmap immagine() const { return immagine_; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QColor sfondo_;
    QPixmap immagine_;
    QPixmap scalata_;  // the picture fitted to its zone, made again only when either changes
};

class Startup : public QMainWindow, public FinestraAvvio {
    Q_OBJECT
public:
    explicit Startup(QWidget* parent = nullptr);
    ~Startup() override;

    // ---- FinestraAvvio ----
    QWidget* finestra() override { return this; }
    void AttivaAnteprimaTasti() override;
    void ImpostaDimMinime() override;
    void ImpostaMenuVarie(const MenuVarie& menu) override;
    void ImpostaColoreSfondo(int k, qint32 colore) override;
    void ImpostaTitolo(const QString& titolo) override;
    void ImpostaIcona(const QString& fileIcona) override;
    void AncoraStrisce() override;
    // Chooses and loads the default active competition, then MostraGaraAttiva(true).
    void CaricaGaraAttiva() override;
    // Form_Unload: placement saved, then the program end.
    void Scarica() override;

    // ---- The window's procedures ----
    // Header, menu enabling, buttons and size for the competition in Proc().GaraAttiva;
    // automatica: it was found by the default choice (else chosen by hand). Clears the selection.
    void MostraGaraAttiva(bool automatica);
    // The same redraw for the competition shown, as it was found (after screens that change
    // its registrations or athletes, so that its category buttons follow).
    void RidisegnaGara() { MostraGaraAttiva(automatica_); }
    // Takes the highlights off before a score screen opens / shows the selection again after.
    void AzzeraEvidenze();
    void RipristinaEvidenze();
    // Enforces the minimum size (exactly the minimum width with esatta).
    void AdattaFinestra(bool esatta);

    bool GaraOperativa() const { return garaOperativa_; }
    qint32 LarghezzaMinima() const { return larghezzaMinima_; }  // twips
    qint32 AltezzaMinima() const { return altezzaMinima_; }      // twips
    int NumeroPulsantiSpecialita() const { return nomiSpecialita_.size(); }
    int NumeroPulsantiCategoria() const { return nomiCategorie_.size(); }
    qint32 ColoreSfondo(int k) const { return coloreSfondo_[k == 0 ? 0 : 1]; }
    MenuPrincipale& menu() { return *menu_; }

    // The program end that the unload runs (tests replace it); the default releases the
    // single-copy marks and runs TerminaProgramma.
    void impostaFineProgramma(std::function<void()> fine) { fine_ = std::move(fine); }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CaricaSpecialita();
    void CaricaCategorie();
    void TogliPulsanti(QWidget* striscia, QList<PulsanteGrafico*>& pulsanti, QList<QLabel*>& etichette);
    void DisponiIntestazione();
    void ApriPunteggi();
    void AggiornaPulsanti();
    void cmdGara_Click();
    void cmdCateg_Click(int i);
    void cmdSpec_Click(int i);
    void cmdSpec_Focus(int i, bool entra);
    void cmdCateg_Focus(int i, bool entra);
    // The window's own keys; true when the key was used up.
    bool Form_KeyDown(QKeyEvent* evento);

    QWidget* pctGara_ = nullptr;
    QLabel* lbFisso_ = nullptr;
    QLabel* lbGara_[2] = {nullptr, nullptr};
    PulsanteGrafico* cmdGara_ = nullptr;
    QWidget* pctCateg_ = nullptr;
    QWidget* pctSpec_ = nullptr;
    // Element 0 of each array is the hidden template; 1.. the buttons built.
    QList<PulsanteGrafico*> cmdCateg_;
    QList<QLabel*> lbCateg_;
    QList<PulsanteGrafico*> cmdSpec_;
    QList<QLabel*> lbSpec_;
    QStringList nomiCategorie_;   // 1-based through index - 1
    QStringList nomiSpecialita_;
    MenuPrincipale* menu_ = nullptr;

    bool garaOperativa_ = false;
    bool automatica_ = true;   // the competition shown was found by the default choice
    qint32 larghezzaMinima_ = 0;
    qint32 altezzaMinima_ = 0;
    qint32 coloreSfondo_[2] = {0, 0};
    bool anteprimaTasti_ = false;
    bool scaricata_ = false;
    std::function<void()> fine_;
};

} // namespace brelta
