#pragma once
// The movement entry on an active company: the warehouse data module with its parameters
// (every switch "NO"), two warehouses, three articles ("TORNILLO-M8" with the alternative code
// "T8", "TUERCA-M8" and the kit "KIT-8" assembled automatically from two "TUERCA-M8"), the
// supplier 7 and the customer 9, and the form opened offscreen. Messages are answered by
// `respuestas` in order ("SI"/"NO" for questions); without an answer a question takes "NO".
// Record searches take `modales->buscar` (an empty one is cancelled).
#include "../purchasing/DialogosModalesPrueba.h"
#include "AlmamoduPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "warehouse/Almamovi.h"

#include <QPointer>

#include <memory>

class EntradaMovimientos : public ModuloAlmacen
{
protected:
    void SetUp() override
    {
        ModuloAlmacen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *tabla : {"PROVEEDR", "UBICCION", "TARIFA", "BLOBTAB", "DOCUTRON", "GRANTAB"}) {
            TKRMTable t;
            t.SetTableName(QString::fromLatin1(tabla));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&t)) << tabla;
        }
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('AL1', 'Almacén Central')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('AL2', 'Almacén Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, CodigoAlternativo, Comportamiento, PrecioStandard) "
                                "VALUES ('TORNILLO-M8', 'Tornillo M8 x 40', 'T8', 'Normal', 0.5)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento, PrecioStandard) "
                                "VALUES ('TUERCA-M8', 'Tuerca M8', 'Normal', 0.25)"));
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, Comportamiento, MontajeAutomatico, PrecioStandard) "
                                "VALUES ('KIT-8', 'Juego M8', 'Normal', 'SI', 9)"));
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "CodigoRutaComponente, Cantidad, Tipo) VALUES ('KIT-8', '', 1, 'TUERCA-M8', '', 2, 'Pieza')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Suministros del Sur')"));
        Ejecutar(QStringLiteral("INSERT INTO CLIENTE (Codigo, Nombre) VALUES (9, 'Montajes Norte')"));
        Ejecutar(QStringLiteral("INSERT INTO UBICCION (Ubicacion, Descripcion) VALUES ('P1-A', 'Pasillo 1, altura A')"));
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        modales = std::make_unique<DialogosModalesCompras>();
        TForm::AlMostrarModal() = [this](TForm &f) { modales->Responder(f); };
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma.data();
        TForm::AlMostrarModal() = nullptr;
        modales.reset();
        CodigoUsuarioActual = 0;
        ModuloAlmacen::TearDown();
    }

    TfALMAMOVI &Abrir()
    {
        delete forma.data();
        forma = new TfALMAMOVI(QCoreApplication::instance());
        forma->resize(1100, 700);
        dialogos.clear();
        return *forma;
    }

    // A new movement typed in the form, its quantity box left (the price is proposed then).
    void Nuevo(TfALMAMOVI &f, const QString &tipo, const QString &articulo, double cantidad)
    {
        f.AgregarMovimientoClick(f.pbAgregar);
        Poner(f, "TipoMovimiento", tipo);
        Poner(f, "CodigoArticulo", articulo);
        f.Table1->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(cantidad);
        f.EditCantidadExit(f.EditCantidad);
    }

    static void Poner(TfALMAMOVI &f, const char *campo, const QString &valor)
    {
        f.Table1->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    }
    static QString Texto(TfALMAMOVI &f, const char *campo) { return f.Table1->FieldByName(QString::fromLatin1(campo))->AsString(); }
    static double Numero(TfALMAMOVI &f, const char *campo) { return f.Table1->FieldByName(QString::fromLatin1(campo))->AsFloat(); }

    QString Valor(const QString &sql) { return Filas(nucleo->Database, sql).value(0); }

    // The dialogs shown, without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    // The current user 7, with the movement entry read-only when asked.
    void Usuario(bool soloLectura)
    {
        TKRMTable usuarios;
        usuarios.SetTableName(QStringLiteral("USUARIO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO WHERE Codigo = 7"));
        nucleo->DatabaseGeneral->Execute(
            QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre, CodigoUsuarioPerfil, ProgramasSoloLectura) VALUES (7, 'Ana', 0, '%1')")
                .arg(soloLectura ? QStringLiteral("Introducción de Movimientos") : QString()));
        CodigoUsuarioActual = 7;
    }

    QPointer<TfALMAMOVI> forma;
    QStringList respuestas;
    std::unique_ptr<DialogosModalesCompras> modales;
};
