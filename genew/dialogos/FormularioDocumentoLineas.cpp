// TFormularioDocumento: the lines: the header saved on entering their grid, a new line's number,
// inserting a line before the current one and deleting the current one from the grid's keys.
#include "genew/dialogos/FormularioDocumento.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/Field.h"
#include "platform/ui/MenuItem.h"

#include <QScopedValueRollback>

void TFormularioDocumento::Table2BeforeInsert()
{
    PosicionRegistroDuplicacion = ModuloDatos && !TModuloDatos::EsTablaVacia(Table2) ? ModuloDatos->PosicionActual(Table2) : QString();
}

bool TFormularioDocumento::CabeceraGrabadaParaLineas(const std::function<void()> &Grabar)
{
    if (!EnEdicion(Table1)) return true;
    // The warning of a refused header gives the focus back to the grid when it closes: that
    // entry is not another save.
    if (m_grabandoParaLineas) return false;
    {
        const QScopedValueRollback<bool> grabando(m_grabandoParaLineas, true);
        Grabar();
    }
    if (!EnEdicion(Table1)) {
        DBGrid1->setFocus();
        return true;
    }
    if (DBGrid1->hasFocus())
        for (QWidget *w = DBGrid1->previousInFocusChain(); w && w != DBGrid1; w = w->previousInFocusChain())
            if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::BacktabFocusReason);
                break;
            }
    return false;
}

void TFormularioDocumento::NumerarLineaNueva()
{
    Table2->FieldByName(CampoNumero())->SetValue(Table1->FieldByName(CampoNumero())->Value());
    if (ModuloDatos && Agregar->Caption() == QStringLiteral("&Agregar con Duplicación") && !PosicionRegistroDuplicacion.isEmpty())
        ModuloDatos->AgregarConDuplicacion(Table2, PosicionRegistroDuplicacion);
    // The highest line of the document plus one.
    if (ModuloDatos) Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(ModuloDatos->ContadorLinea(Table2, 1, -1, -1));
}

void TFormularioDocumento::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Insert && Shift == Qt::NoModifier) {
        Key = 0;
        InsertarLinea();
        return;
    }
    if (Key != Qt::Key_Delete || Shift != Qt::ControlModifier) return;
    Key = 0;
    EliminarLinea();
}

void TFormularioDocumento::EliminarLinea()
{
    if (EnEdicion(Table2) || TModuloDatos::EsTablaVacia(Table2)) return;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿ Está seguro de querer eliminar la linea ?"), QStringLiteral("NO"), respuesta);
    if (respuesta != QLatin1String("SI")) return;
    try {
        Table2->Delete();
    } catch (const std::exception &) {
        MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar la línea!"));
    }
}

bool TFormularioDocumento::MoverReferenciasLinea(int, int)
{
    return true;
}

void TFormularioDocumento::InsertarLinea()
{
    // The new line takes the current line's number; that line and the later ones move one up,
    // and what points at them moves with them in the same unit of work.
    if (EnEdicion(Table2) || !ModuloDatos || TModuloDatos::EsTablaVacia(Table2)) return;
    const int numero = Table2->FieldByName(CampoNumero())->AsInteger();
    const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
    {
        genemodu::UnidadTrabajo unidad;
        if (!ModuloDatos->InsertaLineaTablaOK(Table2, Table2->GetBookmark())) return;
        if (!MoverReferenciasLinea(numero, linea)) {
            MensajeSegunSilencio(QStringLiteral("¡ Se ha producido un error insertando la línea !"));
            return;
        }
        unidad.Confirmar();
    }
    TModuloDatos::RefrescarTabla(Table2);
    DBGrid1->setFocus();
    Table2->Append();
    Table2->FieldByName(QStringLiteral("Linea"))->SetAsInteger(linea);
}
