#pragma once
// The kernel with a company and a data module (ManejadoresPrueba) and the field viewer answered
// from the test: each viewer that shows modally is handed to `alMostrarVisor`, and one that is
// still open afterwards is cancelled. The company has the table FAMILIA (Codigo) with F1 and F2.
#include "CarpetaEsquemaPrueba.h"
#include "ManejadoresPrueba.h"

#include "genew/dialogos/Genevlis.h"
#include "platform/ui/Form.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/StringGrid.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

class VisoresPrueba : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("CREATE TABLE FAMILIA (Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "CONSTRAINT FAMILIA_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("INSERT INTO FAMILIA (Codigo, Nombre) VALUES ('F1', 'Uno')"));
        Ejecutar(QStringLiteral("INSERT INTO FAMILIA (Codigo, Nombre) VALUES ('F2', 'Dos')"));
        // Tables the kernel creates on the way are defined by the project's definition files.
        PathBaseDatosGeneral = CarpetaEsquema();
        VisorCamposLeft = VisorCamposTop = VisorCamposHeight = VisorCamposWidth = 0;
        TForm::AlMostrarModal() = [this](TForm &f) {
            ++modales;
            if (alMostrar) alMostrar(f);
            auto *visor = qobject_cast<TfGENEVLIS *>(&f);
            if (!visor) return;
            if (alMostrarVisor) alMostrarVisor(*visor);
            if (visor->isVisible() && visor->ModalResult() == TModalResult::mrNone) visor->pbCancelarClick(visor);
        };
        dialogos.clear();
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        if (nucleo) nucleo->BuscarRegistro = nullptr;
        ManejadoresPrueba::TearDown();
    }

    // The viewer's rows below the title, "name=value" each.
    static QStringList Filas(TfGENEVLIS &v)
    {
        QStringList filas;
        for (int i = 1; i < v.StringGrid->RowCount(); ++i)
            filas << v.StringGrid->Cells(0, i) + u'=' + v.StringGrid->Cells(1, i);
        return filas;
    }
    // The row of a name, -1 when there is none.
    static int Fila(TfGENEVLIS &v, const QString &nombre)
    {
        for (int i = 1; i < v.StringGrid->RowCount(); ++i)
            if (v.StringGrid->Cells(0, i) == nombre) return i;
        return -1;
    }

    std::function<void(TfGENEVLIS &)> alMostrarVisor;
    std::function<void(TForm &)> alMostrar;
    int modales = 0;
};
