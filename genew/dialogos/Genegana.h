#pragma once
// TfGENEGANA: "Maestro de Grupos de Análisis", the analysis groups of GRANALIS on the
// master-record template in its grid layout. The combo box "Categoría del Grupo" above the
// grid filters the groups by their category (an empty one shows the groups without category)
// and gives new groups its text; its list holds the categories in use. The extended
// description is edited in the memo viewer from the column "..." (double click or Ctrl+Enter).
// The table is read again after every post and deletion.
#include "genew/dialogos/FormularioMaestro.h"

class TComboBox;
class TLabel;

class TfGENEGANA : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfGENEGANA(QObject *Owner = nullptr);

    TPanel *Panel2 = nullptr;
    TLabel *Label1 = nullptr;
    TComboBox *EditCategoriaGrupo = nullptr;

    // The filter of the category in the combo box.
    void AplicarFiltroCategoria();
    // Fills the combo box's list with the categories of GRANALIS, sorted.
    void EditCategoriaGrupoDropDown();
    Q_INVOKABLE void DBGrid1EditButtonClick(QObject *Sender);

protected:
    void ValoresIniciales() override;
    void EliminarRegistroActual() override;
};
