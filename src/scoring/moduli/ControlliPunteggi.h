#pragma once
#include "foundations/GrigliaCelle.h"
#include "foundations/Modulo.h"
#include "scoring/SchermoPunteggi.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QVBoxLayout;
class QWidget;

namespace brelta {

class BarraAiuto;
class EsecutoreQuery;
class Griglia;
class GrigliaDati;

// The controls both score screens have, with their names, and the steps that make and drive
// them alike. The screens derive from it and add their own.
class ControlliPunteggi {
protected:
    virtual ~ControlliPunteggi() = default;

    // ---- The screen's life, alike on both screens ----
    // The dressing (sizable, its saved size cascaded from the main window, the screen's own
    // keys seen before the common ones) and the main column the controls go in.
    QVBoxLayout* vestiSchermo(Modulo* form, const QString& nome, std::function<bool(QKeyEvent*)> tasti);
    // The screen opens at its designed size, in twips (the saved one, when there is one,
    // replaces it at the load), and keeps the width it has: what its controls show never
    // widens it by itself. A resize keeps at least larghezzaMinima.
    void apriDimensioni(qint32 larghezza, qint32 altezza, qint32 larghezzaMinima);
    // The load's end: never narrower than its controls as loaded; the first activation due.
    void fineCaricamento();
    // After the show: the first activation once the event loop turns.
    void dopoMostra();
    // On an activation change: back from a window it opened, the screen returns at once when
    // the opener asked so (sospesi, lowered); otherwise the athletes are counted again. The
    // buttons are not pressed again: that would empty a typed entry and the club filter each
    // time a box of the screen closes.
    void allaRiattivazione(QEvent* evento, bool& sospesi);
    // The first activation's start: once, while shown; a screen with no database or a refused
    // load closes (false), otherwise the athletes are counted and sospesi lowered (true).
    bool primaAttivazione(bool& sospesi);
    // The minimum size kept on a resize.
    void dimensioniMinime();
    // The name box takes the focus when it can.
    void focoNome();
    // Enter in the name box: one row opens the score box, more go to the list's last row.
    void invioNome(int righe);
    // A press on the score list: on the header band the sort (ordina, with the column under
    // the pointer), on a row the row made current and given; nothing below the last row.
    struct RigaPremuta {
        int riga;
        QString nome;
        QString tessera;
    };
    std::optional<RigaPremuta> premutoElenco(double x, double y, const std::function<void(int colonna)>& ordina);
    // What each screen does at its first activation, and its athletes counted into lbTot.
    virtual void Attivazione() = 0;
    virtual void contaAtleti() = 0;
    void mostraConteggio(int righe, int atleti);

    // The command row (lbTratt between category and specialty where the screen has it), the
    // competition row with the club filter and the options, the last entry row (after lbClos
    // the screen's own label when it has one, then chkNoClose), the entry row, the list with
    // the history over it and the grid at its right, the help bar; the clock's timer and the
    // two query runners.
    void costruisciComandi(QWidget* form, QBoxLayout* colonna, bool trattino);
    void costruisciGara(QBoxLayout* colonna);
    void costruisciUltimo(QBoxLayout* colonna, QWidget* dopoClos);
    void costruisciIngresso(QBoxLayout* colonna);
    void costruisciElenchi(QBoxLayout* colonna);
    void costruisciAiuto(QBoxLayout* colonna, MisureAiuto misure, const bool& attivo);
    // The category row pctCategorie and the specialty row pctSpecialita (their buttons come at
    // load), and the partial strip pctPunPar with its labels lbPunPar(0..12) watched by the
    // form; the screen places the labels in the strip's row, which is returned.
    void costruisciRighe();
    QHBoxLayout* costruisciParziali();
    // The clock buttons ask, then start or end the competition and redraw the caption.
    void collegaOrologio(OrologioGara& orologio);
    // The automatic comma in the score box while chkVirgola is ticked.
    void collegaVirgola(bool& sospesi);
    void aggiornaTitolo(bool timer);

    // The competition's header labels.
    void mostraIntestazioneGara();
    // After the state's load: a refusal is shown and the screen closes (false); otherwise the
    // query runners get the shared connection.
    bool apriDati(bool caricati, const QString& errore);
    // The score list's columns, in table order.
    struct ColonnaElenco {
        const char* caption;
        int larghezza;
        bool visibile;
        Allineamento allineamento;
    };
    void impostaColonne(const QStringList& campi, const QList<ColonnaElenco>& colonne);
    // The saved entry in the last entry labels lbUltimo(0..4).
    void mostraUltimo(const QString& nome, const QString& punti, const QString& specialita, const QString& societa);
    // A key in the score box: Enter confirms (conferma); the rest through the box's key rule.
    // True when the key is used up.
    bool tastoPunteggio(QKeyEvent* e, bool& sospesi, const std::function<void()>& conferma);
    // "P" on a score above zero: the question, and on Yes the box set to "0" (true).
    bool chiediPulizia(bool& sospesi);
    // "?=NO" / "?=SI": the bar switched, and the choice stored unless the load applies it.
    void cambiaAiuto(bool& attivo, bool inCaricamento);
    // The unload: the clock stopped, what the screen keeps written (the picture variant, the
    // automatic comma, the widths of its grid in its own section), the query runners closed.
    void chiudiSchermo(const QString& form, bool immagineRovesciata);

    QWidget* form_ = nullptr;
    OrologioGara* orologio_ = nullptr;
    QLabel* lbTot_ = nullptr;
    QLabel* lbPunti_ = nullptr;
    QLabel* lbFatti_ = nullptr;
    QPushButton* cmdTime_[2] = {};
    QPushButton* Command1_[4] = {};
    QPushButton* cmdExcel_ = nullptr;
    QPushButton* cmdClassif_[3] = {};
    QLabel* Image1_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QLabel* imgSpec_ = nullptr;
    QLabel* lbCateg_ = nullptr;
    QLabel* lbTratt_ = nullptr;
    QLabel* lbSpec_ = nullptr;
    QLabel* lbAnno_ = nullptr;
    QLabel* lbProgramma_ = nullptr;
    QLabel* lbProgr_ = nullptr;
    QLabel* lbData_ = nullptr;
    QComboBox* cbSocieta_ = nullptr;
    QPushButton* cmdNoSoc_ = nullptr;
    QCheckBox* chkF12_ = nullptr;
    QCheckBox* chkF11_ = nullptr;
    QCheckBox* chkVirgola_ = nullptr;
    QCheckBox* chkNoClose_ = nullptr;
    QLabel* lbHome_ = nullptr;
    QLabel* lbUltimo_[7] = {};
    QLabel* lbClos_[3] = {};
    QLineEdit* Txt_[3] = {};
    QWidget* pctDatiAtl_ = nullptr;
    QLineEdit* txDato_[4] = {};
    QLabel* lbTessera_ = nullptr;
    QLabel* lbClSoc_ = nullptr;
    QLabel* lbClSpe_ = nullptr;
    Griglia* FlxGrid1_ = nullptr;
    GrigliaDati* DataGrid1_ = nullptr;
    QWidget* pctStory_ = nullptr;
    QPushButton* Command2_ = nullptr;
    GrigliaDati* DataGridStory_ = nullptr;
    BarraAiuto* pctHelp_ = nullptr;
    QPushButton* cmdStory_ = nullptr;
    QTimer* Timer1_ = nullptr;
    EsecutoreQuery* AdodcR_ = nullptr;
    EsecutoreQuery* AdodcSt_ = nullptr;
    QWidget* pctCateg_ = nullptr;
    QWidget* pctSpecRow_ = nullptr;
    QWidget* pctPunPar_ = nullptr;
    QLabel* lbPunPar_[13] = {};
    bool inCaricamento_ = false;
    bool primaAttivazione_ = true;
    bool chiudibile_ = false;
    qint32 larghezzaMinima_ = 0;
    qint32 altezzaMinima_ = 4800;
};

} // namespace brelta
