#pragma once
// The line-selection dialogs on the offer data of a fixture Base (DatosOfertas, or a fixture
// derived from it): every modal dialog shown is handed to `contestar` (which works it and
// closes it), and one left open fails the test.
#include "OfertasPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "platform/db/DbError.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "offers/SeleccionLineas.h"

#include <QPushButton>

#include <functional>

template <class Base>
class DialogosSeleccion : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (this->IsSkipped() || this->HasFatalFailure()) return;
        TForm::AlMostrarModal() = [this](TForm &forma) {
            ++mostrados;
            if (contestar) contestar(forma);
            if (forma.ModalResult() == TModalResult::mrNone && forma.isVisible()) {
                ADD_FAILURE() << "a dialog was left open";
                forma.hide();
            }
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        Base::TearDown();
    }

    // Types the supplier and the reference and leaves the reference edit (the lines load).
    static void Buscar(TfSeleccionLineas &d, const QString &proveedor, const QString &referencia)
    {
        d.EditCodigoProveedor->setText(proveedor);
        d.EditCodigoProveedorExit(d.EditCodigoProveedor);
        d.EditNuestraReferencia->setText(referencia);
        d.CargarLineas();
    }
    // Makes the lower grid's column of that field the current one (leaving the one before).
    static void Columna(TfSeleccionLineas &d, const char *campo)
    {
        for (int i = 0; i < d.DBGrid2->Columns().Count(); ++i)
            if (d.DBGrid2->Columns()[i]->FieldName() == QLatin1String(campo)) d.DBGrid2->SetSelectedIndex(i);
    }
    // Moves the lower grid to the candidate line.
    static void IrALinea(TfSeleccionLineas &d, int linea)
    {
        ASSERT_TRUE(d.LTemporal->Locate(QStringLiteral("Linea"), Variant(linea))) << linea;
    }
    // The candidate lines as "number/line VS quantity received state", in table order.
    static QStringList Candidatas(TfSeleccionLineas &d, const QString &campoNumero)
    {
        QStringList filas;
        TKRMTable *t = d.LTemporal;
        for (t->First(); !t->Eof(); t->Next())
            filas << QStringLiteral("%1/%2 %3 %4 %5 %6")
                         .arg(t->FieldByName(campoNumero)->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("Linea"))->AsInteger())
                         .arg(t->FieldByName(QStringLiteral("VSeleccionado"))->AsString())
                         .arg(t->FieldByName(QStringLiteral("Cantidad"))->AsFloat())
                         .arg(t->FieldByName(QStringLiteral("CantidadRecibida"))->AsFloat())
                         .arg(t->FieldByName(QStringLiteral("Estado"))->AsString());
        return filas;
    }

    std::function<void(TForm &)> contestar;
    int mostrados = 0;
};
