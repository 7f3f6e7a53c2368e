#pragma once
// The programmes editor: the master-table editor on Programma with the type list, the three
// flags, the team-size frame, and the programme's specialties (with mandatory boxes) and
// categories (with age boxes Txt(14)..Txt(53)), stored with the programme in one transaction.
#include "masterdata/Programmi.h"
#include "masterdata/moduli/FinestraEditor.h"

class QCheckBox;
class QComboBox;
class QGroupBox;

namespace brelta {

class GtbProgram : public FinestraEditor {
    Q_OBJECT
public:
    explicit GtbProgram(QWidget* parent = nullptr);

    QComboBox* cbTipoGara() const { return cbTipoGara_; }
    QCheckBox* chkSoloGen() const { return chkSoloGen_; }
    QCheckBox* chkSquadra() const { return chkSquadra_; }
    QCheckBox* chkEsclusiva() const { return chkEsclusiva_; }
    QGroupBox* frame3() const { return frame3_; }
    Griglia* flxGridSpe() const { return grigliaSpe_; }
    Griglia* flxGridCat() const { return grigliaCat_; }
    QComboBox* cbSpecial() const { return cbSpecial_; }
    QComboBox* cbCateg() const { return cbCateg_; }
    QCheckBox* chkObbl(int r) const { return obbligatorie_.value(r); }
    QLabel* lbTotBestGara() const { return lbTotBestGara_; }
    QLabel* lbTotBestRegG() const { return lbTotBestRegG_; }
    const ElenchiProgramma& elenchi() const { return elenchi_; }

    // The ACROBAT consistency question and the visibility of the boxes that depend on the flags.
    void ControllaAcrobat();

protected:
    void caricaPropri() override;
    void pulisciPropri() override;
    void mostraPropri(bool daElenco) override;
    void azionePropria() override;
    void campoLasciato(int i) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void mostraSpecialita();
    void mostraCategorie();
    void aggiornaEtichetteRegionali();
    void tipoScelto();
    void flagCambiato(int campo, QCheckBox* box);
    bool acrobat() const;
    bool start() const;

    QComboBox* cbTipoGara_ = nullptr;
    QCheckBox* chkSoloGen_ = nullptr;
    QCheckBox* chkSquadra_ = nullptr;
    QCheckBox* chkEsclusiva_ = nullptr;
    QGroupBox* frame3_ = nullptr;
    QLabel* lbTotBestGara_ = nullptr;
    QLabel* lbTotBestRegG_ = nullptr;
    QList<QLabel*> lbSpec_;
    Griglia* grigliaSpe_ = nullptr;
    Griglia* grigliaCat_ = nullptr;
    QComboBox* cbSpecial_ = nullptr;
    QComboBox* cbSpeCod_ = nullptr;
    QComboBox* cbCateg_ = nullptr;
    QComboBox* cbCatCod_ = nullptr;
    QList<QCheckBox*> obbligatorie_;
    QList<QLineEdit*> anni_;          // Txt(14)..Txt(53)
    ElenchiProgramma elenchi_;
    bool appenaCaricato_ = false;
};

} // namespace brelta
