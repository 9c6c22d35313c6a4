// TfGENEMTEX: the controls of the texts master, its close refusal, refresh and keys.
#include "genew/dialogos/Genemtex.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/MaestroControles.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QGridLayout>
#include <QVBoxLayout>

// Lays out four data controls above the template's button panel, then puts its own handlers on the
// table, the data source, two buttons and the form. The controls come from one TMaestroControles
// helper that is given the grid and DataSource1, and they are added in the order of the calls. The
// state-change and close-query handlers are copied after IniciarMaestro and called from their
// replacements; assigning new ones without that copy would drop the earlier behaviour.
TfGENEMTEX::TfGENEMTEX(QObject *Owner) : TFormularioMaestro(Owner, TDisposicion::Ficha)
{
    setObjectName(QStringLiteral("fGENEMTEX"));
    auto *principal = new QVBoxLayout(this);
    principal->setContentsMargins(4, 4, 4, 4);
    auto *rejilla = new QGridLayout;
    principal->addLayout(rejilla, 1);
    principal->addWidget(PanelControl);
    TMaestroControles c(this, rejilla, DataSource1);
    EditCodigo = c.Edit(QStringLiteral("Codigo"), QStringLiteral("Código"));
    EditDescripcion = c.Edit(QStringLiteral("Descripcion"), QStringLiteral("Descripción"));
    EditTexto = c.Memo(QStringLiteral("Texto"), QStringLiteral("Texto"), 200);
    // The text takes the height the window gains.
    EditTexto->setMaximumHeight(QWIDGETSIZE_MAX);
    // Linea() - 1 stands for the memo's row only while the memo is the last control added, so this
    // call stays before the combo is created.
    rejilla->setRowStretch(c.Linea() - 1, 1);
    EditTipo = c.Combo(QStringLiteral("Tipo"), QStringLiteral("Tipo"), {QStringLiteral("Plantilla")}, false);
    CampoClave = EditCodigo;
    TextoErrorModificacion = QStringLiteral("¡ El registro está siendo modificado por otro usuario !");
    IniciarMaestro(QStringLiteral("Maestro de Textos"), QStringLiteral("TEXTO"));
    Table1->BeforeInsert = [this](TDataSet *) { EditCodigo->setFocus(); };

    // The refresh button stays usable while editing and refreshes without a mode.
    const auto estado = DataSource1->OnStateChange;
    // The earlier handler runs first because it may set the button according to the state;
    // enabling the button afterwards makes this the setting that remains.
    DataSource1->OnStateChange = [this, estado](QObject *s) {
        if (estado) estado(s);
        pbRefrescar->setEnabled(true);
    };
    // Covers the time until the first state change.
    pbRefrescar->setEnabled(true);
    pbRefrescar->OnClick = [this](QObject *) {
        if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QString());
    };
    // The accept command saves through GrabarDatos.
    pbConforme->OnClick = [this](QObject *s) { GrabarDatos(s); };
    OnKeyDown = [this](QObject *s, int &k, Qt::KeyboardModifiers m) {
        if (fGENEINIC)
            fGENEINIC->FormKeyDownStandard(s, k, m, QStringLiteral("PosicionRegistroDuplicacion=") + PosicionRegistroDuplicacion);
    };
    // Closing is refused, before any other question, while a text is being edited or added.
    const auto consulta = OnCloseQuery;
    OnCloseQuery = [this, consulta](QObject *s, bool &puede) {
        // Looks at every dataset below the form, at any depth, not just Table1. The first one
        // found in an edit or key-search state ends the check, and the earlier close query is then
        // not called.
        for (const TDataSet *t : findChildren<TDataSet *>()) {
            const TDataSetState estado = t->State();
            if (EnEdicion(estado) || estado == TDataSetState::dsSetKey) {
                MensajeSegunSilencio(QStringLiteral("¡ Debe grabar o cancelar la edición antes de cerrar la ventana !"));
                puede = false;
                return;
            }
        }
        if (consulta) consulta(s, puede);
    };
    DimensionarVentana(620, 420);
}
