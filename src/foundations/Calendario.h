#pragma once
// The calendar dialog "CALENDARIO": one month as 42 day cells, Monday first, with steps by
// day, month and year, a month list, a year box and a button back to today.
// LogicaCalendario holds the dates and runs without a screen; arCal only shows it.
#include <QDate>
#include "foundations/Modulo.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <array>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brelta {

class LogicaCalendario {
public:
    struct Cella {
        int numero = 0;          // day of the month shown in the cell
        bool grassetto = false;  // a day of the shown month
        QDate data;
    };
    static constexpr int kCelle = 42;

    // Start date as a day serial; below 10 means none, and today is shown.
    void carica(qint32 plData, const QDate& oggi);

    void giornoPrima();
    void giornoDopo();
    void mesePrima();
    void meseDopo();
    void annoPrima();
    void annoDopo();
    void vaiAOggi(const QDate& oggi);
    void scegliMese(int mese);                   // 1..12, from the month list
    void impostaAnnoDaTesto(const QString& testo);  // the year box left: 1900..2100
    void clicCella(int indice);                  // 1..42
    void conferma();                             // the shown date becomes the result
    void chiudi();                               // the window closes: back to the start date

    // The result: the confirmed date, or the start date as it was given.
    qint32 pgData() const { return inizio_; }

    QDate dataMostrata() const { return mostrata_; }
    int giornoRicordato() const { return ricordato_; }
    int meseMostrato() const { return mese_; }
    int annoMostrato() const { return anno_; }
    int giorniNelMese() const { return giorniMese_; }
    int celleIniziali() const { return iniziali_; }
    // Cell 1..42.
    const Cella& cella(int indice) const { return celle_.at(indice - 1); }
    int cellaSelezionata() const { return iniziali_ + mostrata_.day(); }
    // "  dd Mese yyyy    Giorno"
    QString didascalia() const;

    static QString NomeMese(int mese);          // "Gennaio" .. "Dicembre"
    static QString NomeGiorno(int giornoSettimana);  // 1 "Lunedì" .. 7 "Domenica"
    static QStringList VociMesi();              // the month list: " Gennaio" .. " Dicembre"

private:
    void disegna();
    void adattaGiorno(int mese, int anno);
    void impostaMostrata(const QDate& d);

    qint32 inizio_ = 0;
    QDate mostrata_;
    int ricordato_ = 1;
    int mese_ = 1;
    int anno_ = 2000;
    int giorniMese_ = 31;
    int iniziali_ = 0;
    std::array<Cella, kCelle> celle_{};
};

// The dialog. Its inputs keep their values from one opening to the next.
class arCal : public Modulo {
    Q_OBJECT
public:
    explicit arCal(QWidget* genitore = nullptr);

    // Start date (day serial; below 10: today), left and top edge in twips (both 0: the
    // placement saved in the section "arCal").
    static void setPlData(qint32 data);
    static void setPlPosX(qint32 twips);
    static void setPlPosY(qint32 twips);
    qint32 pgData() const { return logica_.pgData(); }

    // Near the mouse pointer saved by SalvaPosizioneCursore: 600 twips right, 1000 up.
    static QPoint PosizioneVicinoAlCursore();
    // Sets the inputs, shows the dialog modally and gives pgData.
    static qint32 ScegliData(qint32 data, const QPoint& posizioneTwips, QWidget* genitore = nullptr);

    const LogicaCalendario& logica() const { return logica_; }

    void done(int risultato) override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void Form_Load() override;

private:
    void aggiorna();
    bool tasto(QKeyEvent* e);

    LogicaCalendario logica_;
    QComboBox* cmbMesi_ = nullptr;
    QLineEdit* txtAnno_ = nullptr;
    QLabel* lbG_ = nullptr;
    QPushButton* cmdOggi_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QFrame* shape1_ = nullptr;
    std::array<QLabel*, LogicaCalendario::kCelle> celle_{};
};

} // namespace brelta
