// TfGENEGANA: the category filter, the new groups' category and the extended description of
// the analysis groups master.
#include "genew/dialogos/Genegana.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/dialogos/MaestroRejillaColumnas.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

#include <QHBoxLayout>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The column of the extended description.
constexpr int kGeneganaColumnaAmpliada = 2;

// A combo box whose list is filled when it drops down.
class GeneganaComboCategorias : public TComboBox
{
public:
    GeneganaComboCategorias(QWidget *padre, TfGENEGANA *forma) : TComboBox(padre), m_forma(forma) {}
    // The list is refilled before the base class opens the popup, so a category stored since the
    // last opening is already in it.
    void showPopup() override
    {
        m_forma->EditCategoriaGrupoDropDown();
        TComboBox::showPopup();
    }

private:
    TfGENEGANA *m_forma;
};

} // namespace

// Builds the controls first, then starts the template on GRANALIS, and only then binds the grid's
// columns and sets the filter, since both of these work on Table1.
TfGENEGANA::TfGENEGANA(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Rejilla)
{
    setObjectName(QStringLiteral("fGENEGANA"));
    Panel2 = new TPanel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto *fila = new QHBoxLayout(Panel2);
    Label1 = new TLabel(Panel2);
    Label1->setText(QStringLiteral("Categoría del Grupo"));
    fila->addWidget(Label1);
    EditCategoriaGrupo = new GeneganaComboCategorias(Panel2, this);
    EditCategoriaGrupo->setObjectName(QStringLiteral("EditCategoriaGrupo"));
    EditCategoriaGrupo->SetStyle(TComboBoxStyle::csDropDown);
    EditCategoriaGrupo->setMinimumWidth(240);
    fila->addWidget(EditCategoriaGrupo);
    fila->addStretch(1);

    DBGrid1 = new TKRMDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const TColumnaMaestro columnas[] = {
        {"Codigo", "Código", 90}, {"Descripcion", "Descripción", 360}, {"DescripcionAmpliada", "...", 24}};
    AgregarColumnasMaestro(DBGrid1, columnas);
    DBGrid1->Columns()[kGeneganaColumnaAmpliada]->SetAlignment(TAlignment::taCenter);
    // The column cannot be typed into: its text changes through DBGrid1EditButtonClick, which the
    // double click below calls for this column alone.
    DBGrid1->Columns()[kGeneganaColumnaAmpliada]->SetReadOnly(true);
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(2, 2, 2, 2);
    principal->addWidget(Panel2);
    principal->addWidget(DBGrid1, 1);
    principal->addWidget(PanelControl);

    RefrescarTrasGrabar = true;
    TextoErrorModificacion = QStringLiteral("¡ No se puede grabar el registro porque está bloqueado por otro usuario o "
                                            "porque el dato introducido no es válido !");
    TextoErrorAlta = QStringLiteral("¡ El registro no ha sido grabado !");
    IniciarMaestro(QStringLiteral("Maestro de Grupos de Análisis"), QStringLiteral("GRANALIS"));
    DBGrid1->Columns().BindFields(Table1);
    // A new group starts in the first column.
    Table1->BeforeInsert = [this](TDataSet *) { DBGrid1->SetSelectedIndex(0); };
    DBGrid1->OnDblClick = [this](QObject *s) {
        if (DBGrid1->SelectedIndex() == kGeneganaColumnaAmpliada) DBGrid1EditButtonClick(s);
    };
    // The combo box is still empty here, so the form opens on the groups without category.
    AplicarFiltroCategoria();
    EditCategoriaGrupo->OnChange = [this](QObject *) { AplicarFiltroCategoria(); };
    // An edit of the text and a choice from the list both have to refilter the grid. A change
    // reported through both hooks just sets the same filter again, because it is built from the
    // current text alone.
    QObject::connect(EditCategoriaGrupo, &QComboBox::editTextChanged, this, [this] { AplicarFiltroCategoria(); });
    DimensionarVentana(640, 420);
}

// Rebuilds the whole filter from the combo box's text and keeps no state of its own, so it can be
// called at any time once Table1 is open to filtering. Typed text passes through Entrecomillar
// before it joins the expression, as it may hold any character.
void TfGENEGANA::AplicarFiltroCategoria()
{
    const QString categoria = EditCategoriaGrupo->currentText();
    // The groups without category hold an empty text or none at all.
    Table1->SetFilter(categoria.isEmpty() ? QStringLiteral("(CategoriaGrupo='' OR CategoriaGrupo IS NULL)")
                                          : QStringLiteral("CategoriaGrupo=") + Entrecomillar(categoria));
    Table1->SetFiltered(true);
}

// Reads the categories afresh, one per line with either line ending. Empty lines are dropped, so
// the groups without category are reached by clearing the text and not from the list.
void TfGENEGANA::EditCategoriaGrupoDropDown()
{
    const QString texto = EditCategoriaGrupo->currentText();
    const QStringList categorias =
        TModuloDatos::ListaParaComboBox(QStringLiteral("GRANALIS"), QStringLiteral("CategoriaGrupo"), QString(), QString(),
                                        QString())
            .split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    // Replacing the items can change the edit text for a moment. With the signals blocked until
    // the method returns, that does not refilter the table, and the text put back at the end is
    // the one the filter already uses.
    QSignalBlocker bloqueo(EditCategoriaGrupo);
    EditCategoriaGrupo->SetItems(categorias);
    EditCategoriaGrupo->setEditText(texto);
}

// A new group takes the category being shown, so it meets the current filter and does not drop out
// of the grid once stored. An empty combo box stores an empty text, which the filter's first half
// matches.
void TfGENEGANA::ValoresIniciales()
{
    Table1->FieldByName(QStringLiteral("CategoriaGrupo"))->SetAsString(EditCategoriaGrupo->currentText());
}

// The table is read again only after a deletion that succeeded: an exception from Delete leaves
// the method before the refresh.
void TfGENEGANA::EliminarRegistroActual()
{
    Table1->Delete();
    TModuloDatos::RefrescarTabla(Table1);
}

// Puts the row into edit state, lets the user change the text in the viewer and writes the result
// back to the field. Nothing is posted here, so the row stays in edit state and the change can
// still be cancelled.
void TfGENEGANA::DBGrid1EditButtonClick(QObject *)
{
    try {
        // A row being inserted already accepts changes and must not be switched to edit. If Edit
        // throws, the method ends without opening the viewer.
        if (Table1->State() != TDataSetState::dsInsert) Table1->Edit();
    } catch (const std::exception &) {
        return;
    }
    // Covers an Edit that returned without an exception but left the table in a state that takes
    // no changes.
    if (!EnEdicion(Table1->State())) return;
    const QString texto = VisualizarAsignarCampoTexto(
        Table1,
        QStringLiteral("Gr.Análisis ") + Table1->FieldByName(QStringLiteral("Codigo"))->AsString()
            + QStringLiteral(" - Descripción Ampliada"),
        QStringLiteral("DescripcionAmpliada"));
    Table1->FieldByName(QStringLiteral("DescripcionAmpliada"))->SetAsString(texto);
}
