#pragma once
// The registrations of the active competition ("Gestione delle ISCRIZIONI"): the athletes of
// the programme and season in the work table wIscritti, filtered by club, category, card and
// name and by the registration options; single and bulk marks with the team letter;
// "&CONFERMA" stores the marked athletes and closes, "&USCITA" stores nothing.
#include "competitions/ElencoIscrizioni.h"
#include "foundations/Modulo.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace brelta {

class Griglia;

class Iscrizioni : public Modulo {
    Q_OBJECT
public:
    explicit Iscrizioni(QWidget* parent = nullptr);

    // False when the list could not be read (the errors shown).
    bool CaricaElenco();
    void CambiaIscrizione(int riga);
    void PulisciMaschera();
    // The filter the controls give now.
    FiltroIscrizioni filtro() const;

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    bool tastoFinestra(QKeyEvent* e);
    void CaricaSocieta();
    void ContaRecord();
    void marcaTutti(bool registra);
    void cercaTessera();
    void ordina(int pulsante, double x);
    void aiuto(int casella);

    QLabel* lbTot_ = nullptr;
    QLabel* lbHelp_ = nullptr;
    std::array<QPushButton*, 4> comandi_{};
    QPushButton* cmdExcel_ = nullptr;
    std::array<QPushButton*, 2> cmdSelez_{};
    QComboBox* cbSocieta_ = nullptr;
    QComboBox* cbSocCod_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    QCheckBox* chkAllSoc_ = nullptr;
    std::array<QLineEdit*, 4> txt_{};
    QLabel* lbSquadra_ = nullptr;
    std::array<QRadioButton*, 5> opzioni_{};
    Griglia* griglia_ = nullptr;
    bool tabellaAperta_ = false;
    bool sospesi_ = false;
    int ultimoTxt_ = 2;
    int righeElenco_ = 0;
    int numeroAtleti_ = 0;
    int colonnaOrdine_ = IscNome;
    int verso_ = 1;
    int colonnaUsata_ = 0;
    int versoUsato_ = 0;
    qint32 larghezzaMinima_ = 8460;
    qint32 altezzaMinima_ = 4800;
};

} // namespace brelta
