#pragma once
// The dispatch screen of the registration workbooks ("MODULI PER LE ISCRIZIONI"): the clubs
// of the active competition with their dispatch state, the send marks, and "&GENERA",
// which makes, mails and files the workbook of every marked club. The rules are in
// InvioModuli; the mail goes through the mail window reached by the callback below.
#include "exchange/GenerazioneModulo.h"
#include "exchange/InvioModuli.h"
#include "exchange/moduli/PartiModuli.h"
#include "foundations/Modulo.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace brelta {

class Griglia;

class ModulIscrExp : public Modulo {
    Q_OBJECT
public:
    explicit ModulIscrExp(QWidget* parent = nullptr);

    // What every generation mails through: the mail window InviaMail unless a test installs
    // a double; an empty function puts the window back.
    static void impostaInvioMail(InvioMail invia);

    void CaricaElencoModuli();
    void AzzeraSelezione();
    void CambiaInvio(int riga);
    void Genera();
    void ScegliGara();
    // What each activation does: the season's folders made, the template checked.
    void Attivazione();

    bool generazioneAbilitata() const { return generazioneAbilitata_; }
    QString modello() const { return modello_; }
    const InvioModuli& modelloDati() const { return invio_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraTestataGara();
    void marcaTutte(bool marca);
    void ordina(int pulsante, double x);
    void doppioClic();
    FiltroModuli filtro() const;
    RichiestaModulo richiestaBase() const;
    int inviaMail(const IngressiInviaMail& dati);

    InvioModuli invio_;
    PartiModuli parti_;   // the count, commands, competition, club boxes and views
    std::array<QPushButton*, 2> cmdSelez_{};
    Griglia* griglia_ = nullptr;
    bool bloccaEventi_ = false;
    int colonnaOrdine_ = ModColCodice;
    bool decrescente_ = false;
    int colonnaUsata_ = -1;
    int pulsanteUsato_ = 0;
    QString modello_;
    bool generazioneAbilitata_ = false;
    int righeElenco_ = 0;
    int righeTabella_ = 0;
    qint32 larghezzaMinima_ = 7340;
    qint32 altezzaMinima_ = 4800;
};

} // namespace brelta
