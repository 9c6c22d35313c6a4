#pragma once
// The offer entry form with its route panel in use: offer 1234 whose line 5 offers "TORNILLO"
// with the route "" (operations 10 and 20, component 10 and, for operation 20, two
// alternatives), and the production look-ups the route rows name: standard operations 0100
// (internal, centre C1) and 0200 (centre C9, which does not exist), process centre C1 at 42
// an hour, supplier 7, operator 3, control plan G1 and tool U1. The time-entry mode is
// answered by `modoTiempos` and counted in `preguntasModo`; a search answers `elegido`.
#include "OclioferPrueba.h"

#include "genew/nucleo/GeneinicDialogos.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DbError.h"

class RutasOfertaCliente : public FormularioOfertasCliente
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("CODIGOOP"), QStringLiteral("PROCESO"), QStringLiteral("PROVEEDR"), QStringLiteral("OPERARIO"),
                QStringLiteral("GCNTROL"), QStringLiteral("UTILLAJE")};
    }
    void SetUp() override
    {
        FormularioOfertasCliente::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Parametros(QStringLiteral("Series = 'NO', RutasAuxiliaresActivadas = 'SI', TipoPrecioRutasAuxiliares = 'Standard'"));
        Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, Tipo, Descripcion, DescripcionAmpliada, CodigoProceso, TiempoPreparacionPrev, "
                                "TiempoEjecucionPrev, UnidadTiempo, Precio, CodigoGama) VALUES "
                                "('0100', 'Interna', 'Torneado', 'Torneado exterior', 'C1', 0.5, 0.02, 'Horas', 35, 'G1'), "
                                "('0200', 'Interna', 'Fresado', '', 'C9', 1, 1, 'Horas', 20, '')"));
        Ejecutar(QStringLiteral("INSERT INTO PROCESO (Codigo, Descripcion, TarifaCTS) VALUES ('C1', 'Torno CNC', 42)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tratamientos O''Neill')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO (Codigo, Nombre) VALUES (3, 'Ana Ruiz')"));
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Descripcion) VALUES ('G1', 'Control dimensional')"));
        Ejecutar(QStringLiteral("INSERT INTO UTILLAJE (Codigo, Descripcion) VALUES ('U1', 'Plato de garras')"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET PrecioStandard = 4.5, CodigoEAN = '8412345678905', Version = 'A', "
                                "OtrasVersiones = 'A\r\nB' WHERE Codigo = 'TUERCA'"));
        Oferta(1234);
        LineaOferta(1234, 5);
        Ejecutar(QStringLiteral("INSERT INTO RUTAAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, Descripcion, CantidadLote) "
                                "VALUES ('1234/5', 'TORNILLO', '', 'Ruta del tornillo', 100)"));
        for (int numero : {10, 20})
            Ejecutar(QStringLiteral("INSERT INTO OPERAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, TipoOperacion, "
                                    "CodigoProceso, Descripcion, UnidadTiempo, Precio, OperacionCronometrada) "
                                    "VALUES ('1234/5', 'TORNILLO', '', %1, 'Interna', 'C1', 'Operación %1', 'Horas', 30, 'NO')")
                         .arg(numero));
        for (int linea : {1, 2})
            Ejecutar(QStringLiteral("INSERT INTO OPALTAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroOperacion, Linea, TipoOperacion, "
                                    "CodigoProceso, UnidadTiempo) VALUES ('1234/5', 'TORNILLO', '', 20, %1, 'Interna', 'C1', 'Horas')")
                         .arg(linea));
        Ejecutar(QStringLiteral("INSERT INTO COMPOAUX (NumeroDocumento, CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, "
                                "Descripcion, Cantidad, Precio, Importe, Tipo, NumeroOperacion) "
                                "VALUES ('1234/5', 'TORNILLO', '', 10, 'TUERCA', 'Tuerca M8', 2, 1.5, 3, 'Pieza', 10)"));
        DialogosNucleo().seleccionOpciones = [this](TfGENEINIC &, const QString &, const QString &) {
            ++preguntasModo;
            return modoTiempos;
        };
        DialogosNucleo().buscarRegistro = [this](const QString &tabla, int, const QString &) {
            buscadas << tabla;
            return elegido;
        };
    }

    void TearDown() override
    {
        DialogosNucleo().seleccionOpciones = nullptr;
        DialogosNucleo().buscarRegistro = nullptr;
        DialogosNucleo().buscarRegistroConFiltro = nullptr;
        FormularioOfertasCliente::TearDown();
    }

    // The form on offer 1234, line 5, its route shown.
    TfOCLIOFER &AbrirRuta()
    {
        TfOCLIOFER &f = Abrir();
        EXPECT_TRUE(f.Table1->Locate(QStringLiteral("NumeroOferta"), Variant(1234)));
        EXPECT_TRUE(f.Table2->Locate(QStringLiteral("Linea"), Variant(5)));
        EXPECT_TRUE(f.Table11->Active());
        EXPECT_EQ(f.Table11->RecordCount(), 1);
        return f;
    }

    // Starts a new operation of the route shown with its key.
    void NuevaOperacion(int numero)
    {
        forma->Table12->Append();
        for (const char *c : {"NumeroDocumento", "CodigoArticulo", "CodigoRuta"})
            forma->Table12->FieldByName(QString::fromLatin1(c))->SetAsString(Campo(forma->Table11, c));
        forma->Table12->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(numero);
    }
    // Makes the column of that field the current one of a route grid.
    static void ColumnaRuta(TKRMDBGrid *rejilla, const QString &campo)
    {
        int visible = 0;
        for (int i = 0; i < rejilla->Columns().Count(); ++i) {
            if (!rejilla->Columns()[i]->Visible()) continue;
            if (rejilla->Columns()[i]->FieldName() == campo) rejilla->SetSelectedIndex(visible);
            ++visible;
        }
    }
    // Types a value into a column of the route grid's row being edited and leaves the column.
    bool TeclearRuta(TKRMDBGrid *rejilla, TDataSet *tabla, const QString &campo, const QString &valor)
    {
        ColumnaRuta(rejilla, campo);
        if (!EnEdicion(tabla)) tabla->Edit();
        tabla->FieldByName(campo)->SetAsString(valor);
        return forma->ValidacionRutaAuxiliarOK(rejilla);
    }
    // Puts the row in edit keeping its values, as its before-edit does.
    void Editar(TDataSet *tabla, Variant &anteriores)
    {
        tabla->Edit();
        anteriores = ModuloDatos->GuardaValoresAnterioresRegistro(tabla);
    }
    // Posts a route row; false when the post was refused.
    static bool Grabar(TDataSet *tabla)
    {
        try {
            tabla->Post();
        } catch (const EAbort &) {
            return false;
        }
        return true;
    }
    QString Campo(TDataSet *tabla, const char *campo) { return tabla->FieldByName(QString::fromLatin1(campo))->AsString(); }

    QString modoTiempos = QStringLiteral("Centesimal");
    int preguntasModo = 0;
    Variant elegido;
    QStringList buscadas;
};
