#pragma once
// The goods-receipt entry on a company with the warehouse, purchasing, accounting and quality
// data modules, purchasing parameters (carriage "Pagados"), general parameters (two decimals,
// three line discounts), currencies 1 "Euro" (EUR, rate 1) and 2 "Dólar" (USD, rate 1.2),
// suppliers 7 (domestic, currency 1, carriage "Debidos", discount 3, reception address "M1")
// and 8 (no carriage type, a currency that does not exist), the warehouses "A1" and "CAL", the
// articles "TORNILLO" and "TUERCA", and automatic accounting of receipts off. The form is
// opened by its class, offscreen. Messages are answered by `respuestas` in order ("SI"/"NO");
// without an answer a question takes "NO".
#include "EntradasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "platform/db/Field.h"
#include "production/CALIMODU.h"
#include "purchasing/CCOMRECE.h"

#include <QCoreApplication>
#include <QPointer>

class Recepciones : public ServiciosEntradas
{
protected:
    QStringList TablasMas() const override
    {
        return ServiciosEntradas::TablasMas() + QStringList{QStringLiteral("PARACCOM"), QStringLiteral("PARACALI"),
                                                            QStringLiteral("TRANSPRT"), QStringLiteral("DIRRECEP"),
                                                            QStringLiteral("HOMOARTI"), QStringLiteral("UBICCION"),
                                                            QStringLiteral("GCNTROL"), QStringLiteral("ECOARTIC"),
                                                            QStringLiteral("INSPECC"), QStringLiteral("OORDEN"),
                                                            QStringLiteral("ORDEN"), QStringLiteral("ORDENF"),
                                                            QStringLiteral("UDADCOM"), QStringLiteral("UDADEXT")};
    }
    void SetUp() override
    {
        ServiciosEntradas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (Valor(QStringLiteral("SELECT COUNT(*) FROM PARACCOM")) == QLatin1String("0"))
            Ejecutar(QStringLiteral("INSERT INTO PARACCOM (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET TipoPortes = 'Pagados', AlertaAvisosHomologacion = 'NO'"));
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        Ejecutar(QStringLiteral("UPDATE PARACONT SET ContabilAutoRecepciones = 'NO', SolicitarDestinoApunte = 'NO', "
                                "SolicitarDestino2Apunte = 'NO'"));
        TModuloDatos::RefrescarTabla(MDContabilidad->Parametros);
        General(QStringLiteral("NumeroDtosLineaCompra = 3, CantidadUdAltCompra = 'NO'"));
        Ejecutar(QStringLiteral("INSERT INTO PARACALI (IdRegistro, GenerarInfInspRecepcion) VALUES (1, 'NO')"));
        MDCalidad = new TMDCalidad(QCoreApplication::instance());
        MDCalidad->ModuloDatosCreate(MDCalidad);

        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) "
                                "VALUES (1, 'Euro', 'EUR', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) "
                                "VALUES (2, 'Dólar', 'USD', 2, 1.2)"));
        Ejecutar(QStringLiteral("INSERT INTO DIRRECEP (Codigo, Nombre) VALUES ('M1', 'Muelle 1')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, TipoPortes, CodigoMoneda, DtoComercial, "
                                "CodigoDireccionRecepcion, Origen, ModalidadIVA) "
                                "VALUES (7, 'Tornillos O''Neil', 'Debidos', 1, 3, 'M1', 'Nacional', 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda, ModalidadIVA) "
                                "VALUES (8, 'Sin portes', 9, 'Normal')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('A1', 'General')"));
        Ejecutar(QStringLiteral("INSERT INTO NALMACEN (Codigo, Nombre) VALUES ('CAL', 'Calidad')"));
        Articulo(QStringLiteral("TORNILLO"));
        Articulo(QStringLiteral("TUERCA"));

        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
        visorAnterior = TModuloDatos::VisorDetalle();
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) { avisos << titulo + u'|' + texto; };
        RegistrarClaseFormulario<TfCCOMRECE>(QStringLiteral("TfCCOMRECE"));
        dialogos.clear();
    }

    void TearDown() override
    {
        delete forma.data();
        TModuloDatos::VisorDetalle() = visorAnterior;
        delete MDCalidad;
        MDCalidad = nullptr;
        ServiciosEntradas::TearDown();
    }

    // The form opened by its class, offscreen.
    TfCCOMRECE &Abrir()
    {
        delete forma.data();
        forma = qobject_cast<TfCCOMRECE *>(CrearFormularioPorClase(QStringLiteral("TfCCOMRECE"), QCoreApplication::instance()));
        dialogos.clear();
        return *forma;
    }

    void General(const QString &asignaciones)
    {
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET ") + asignaciones);
        TModuloDatos::RefrescarTabla(ModuloDatos->ParamGenerales);
    }

    // A receipt header written directly.
    void Registro(int numero, int proveedor = 7, const char *fecha = "2026-03-10", double cambio = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO ENTRADA (NumeroRegistro, Fecha, Hora, CodigoProveedor, CodigoMoneda, Cambio) "
                                "VALUES (%1, '%2', '1899-12-30 10:00:00', %3, 1, %4)")
                     .arg(numero)
                     .arg(QLatin1String(fecha))
                     .arg(proveedor)
                     .arg(cambio));
    }

    // A receipt line written directly, with its movement number.
    void LineaRegistro(int numero, int linea, const char *articulo, double cantidad, double precio, int movimiento = 0,
                       const char *factura = "")
    {
        Ejecutar(QStringLiteral("INSERT INTO LENTRADA (NumeroRegistro, Linea, CodigoArticulo, Cantidad, Precio, Importe, "
                                "NumeroMovimiento, CodigoProveedor, NumeroFactura, CodigoAlmacenEntrada) "
                                "VALUES (%1, %2, '%3', %4, %5, %6, %7, 7, '%8', 'A1')")
                     .arg(numero)
                     .arg(linea)
                     .arg(QLatin1String(articulo))
                     .arg(cantidad)
                     .arg(precio)
                     .arg(cantidad * precio)
                     .arg(movimiento)
                     .arg(QLatin1String(factura)));
    }

    // The texts shown without their kinds.
    QStringList Textos() const
    {
        QStringList t;
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }

    // Whether the form enters lines: appending one raises the not-available error while the
    // lines are not part of the program.
    bool EntraLineas(TfCCOMRECE &f)
    {
        try {
            f.Table2->Append();
        } catch (const ENoDisponible &) {
            if (EnEdicion(f.Table2)) f.Table2->Cancel();
            return false;
        }
        f.Table2->Cancel();
        return true;
    }

    QPointer<TfCCOMRECE> forma;
    QStringList respuestas;
    // The warnings shown in the detail viewer ("title|text").
    QStringList avisos;
    std::function<void(const QString &, const QString &)> visorAnterior;
};
