// The SQL console on a company with suppliers: the first statement, the read-only and
// data-modification modes, the access list, typed variables, sorting, saving, the insertion
// panel, the change of database and the statements the server refuses.
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecsql.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

class ConsolaSQL : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios)); // created from the definitions when missing
        }
        nucleo->DatabaseGeneral->Execute(QStringLiteral("DELETE FROM USUARIO"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral(
            "INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (5, 'Compras', 'Usuario', 'x')"));
        nucleo->DatabaseGeneral->Execute(QStringLiteral(
            "INSERT INTO USUARIO (Codigo, Nombre, Categoria, ClaveAcceso) VALUES (1, 'Jefe', 'Administrador', 'x')"));
        CodigoUsuarioActual = 5;
        CrearTablas();
        for (const char *sql : {"INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Tornillería Norte')",
                                "INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (3, 'Aceros del Sur')",
                                "INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (9, 'Baterías Este')"})
            Ejecutar(QString::fromUtf8(sql));
        responder = [this](TfGENEMENS &) {
            if (MensajeTipo == QLatin1String("P")) {
                propuestas << MensajeRespuesta;
                if (!textos.isEmpty()) MensajeRespuesta = textos.takeFirst();
                return int(TfGENEMENS::mrOk);
            }
            if (MensajeTipo == QLatin1String("C"))
                return !respuestas.isEmpty() && respuestas.takeFirst() == QLatin1String("SI") ? int(TfGENEMENS::mrYes)
                                                                                             : int(TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        delete consola.data();
        EmpresaActiva::TearDown();
    }

    // The company's supplier and statement tables, from the definitions.
    void CrearTablas()
    {
        for (const char *nombre : {"PROVEEDR", "FILTRO"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(nombre));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << nombre;
        }
    }

    void Guardada(const QString &descripcion, const QString &sentencia, const QString &instrucciones)
    {
        Ejecutar(QStringLiteral("INSERT INTO FILTRO (NombreTabla, Descripcion, Filtro, Instrucciones) VALUES ('SQL', '%1', '%2', '%3')")
                     .arg(descripcion, QString(sentencia).replace(u'\'', QLatin1String("''")), instrucciones));
    }

    TfGENECSQL &Abrir()
    {
        consola = new TfGENECSQL();
        consola->resize(1000, 600);
        dialogos.clear();
        return *consola;
    }

    // Writes a statement, runs it and gives back what was shown.
    QStringList Correr(const QString &sentencia, bool modificacion = false)
    {
        dialogos.clear();
        consola->SentenciaSQL->setPlainText(sentencia);
        consola->pbEditar->setChecked(modificacion);
        consola->pbEjecutar->Click();
        return dialogos;
    }

    QString Nombre(int codigo)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Codigo = %1").arg(codigo)).value(0);
    }

    QPointer<TfGENECSQL> consola;
    QStringList textos, propuestas, respuestas;
};

TEST_F(ConsolaSQL, LaPrimeraSentenciaVisibleOUnSelectVacio)
{
    {
        TfGENECSQL &c = Abrir();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT * FROM "));
        EXPECT_FALSE(c.pbUsuarios_RestringirAcceso->isEnabled());
        EXPECT_FALSE(c.pbConfigurar_PersonalizarMenu->isEnabled());
        EXPECT_FALSE(c.pbExportar->isEnabled());
        EXPECT_EQ(c.NombreBaseDatos, nucleo->Database->DatabaseName());
        delete consola.data();
    }
    // A statement for other users is not listed for user 5; one for everybody is.
    Guardada(QStringLiteral("A reservada"), QStringLiteral("SELECT 1 AS Uno"), QStringLiteral("UsuariosAutorizados=3,7,"));
    {
        TfGENECSQL &c = Abrir();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT * FROM "));
        delete consola.data();
    }
    Guardada(QStringLiteral("B libre"), QStringLiteral("SELECT Nombre FROM PROVEEDR"), QString());
    TfGENECSQL &c = Abrir();
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Nombre FROM PROVEEDR"));
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("B libre"));
    // A configurator sees every statement and may restrict them.
    delete consola.data();
    CodigoUsuarioActual = 1;
    TfGENECSQL &j = Abrir();
    EXPECT_EQ(j.EditDescripcionFiltro->Text(), QStringLiteral("A reservada"));
    EXPECT_TRUE(j.pbUsuarios_RestringirAcceso->isEnabled());
}

TEST_F(ConsolaSQL, SoloLasConsultasCorrenSinModificacion)
{
    struct Caso
    {
        const char *sentencia;
        bool modificacion;
        bool abierta;
        const char *nombre7;
        const char *aviso;
        bool salidas;
    };
    const Caso casos[] = {
        {"UPDATE PROVEEDR SET Nombre = 'X'", false, false, "Tornillería Norte", nullptr, false},
        {"SELECT 'regaccES' AS Marca", true, false, "Tornillería Norte", "A|¡No es posible manipular el registro de accesos!", false},
        {"  SELECT Nombre FROM PROVEEDR", false, false, "Tornillería Norte", nullptr, false},
        {"SELECT Nombre FROM PROVEEDR", false, true, "Tornillería Norte", nullptr, true},
        {"WITH P AS (SELECT Nombre FROM PROVEEDR) SELECT * FROM P", false, true, "Tornillería Norte", nullptr, true},
        {"SELECT 'regaccES' AS Marca", false, true, "Tornillería Norte", nullptr, true},
        {"UPDATE PROVEEDR SET Nombre = 'X' WHERE Codigo = 7", true, false, "X", nullptr, false},
    };
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        c.QryConsultasSQL->Close();
        const QStringList vistos = Correr(QString::fromUtf8(k.sentencia), k.modificacion);
        EXPECT_EQ(vistos, k.aviso ? QStringList{QString::fromUtf8(k.aviso)} : QStringList());
        EXPECT_EQ(c.QryConsultasSQL->Active(), k.abierta);
        EXPECT_EQ(Nombre(7), QString::fromUtf8(k.nombre7));
        for (TSpeedButton *b : {c.pbExportar, c.pbExcel, c.pbImprimir, c.pbImprimir2_Apaisado, c.pbGrafico})
            EXPECT_EQ(b->isEnabled(), k.salidas) << b->objectName().toStdString();
    }
}

TEST_F(ConsolaSQL, LaListaDeUsuariosDeLaSentenciaDecideQuienLaCorre)
{
    struct Caso
    {
        const char *usuarios;
        bool corre;
    };
    const Caso casos[] = {{"3,7,", false}, {"3,5,", true}, {"", true}, {"15,", false}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.usuarios);
        c.QryConsultasSQL->Close();
        c.ListaInstrucciones = QStringList{QStringLiteral("UsuariosAutorizados=") + QString::fromLatin1(k.usuarios)};
        const QStringList vistos = Correr(QStringLiteral("SELECT Nombre FROM PROVEEDR"));
        EXPECT_EQ(c.QryConsultasSQL->Active(), k.corre);
        EXPECT_EQ(vistos, k.corre ? QStringList() : QStringList{QStringLiteral("A|¡Vd. no tiene acceso a la consulta!")});
    }
}

TEST_F(ConsolaSQL, UnaVariableRepetidaSePreguntaUnaVez)
{
    TfGENECSQL &c = Abrir();
    textos = QStringList{QStringLiteral("Aceros del Sur")};
    const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR\nWHERE Nombre = :$Cliente(ACME) OR Nombre = :$Cliente(ACME)"));
    EXPECT_EQ(vistos, QStringList{QStringLiteral("P|Introduzca el valor para la variable Cliente")});
    EXPECT_EQ(propuestas, QStringList{QStringLiteral("ACME")});
    const QString enviada = c.QryConsultasSQL->SQLText();
    EXPECT_EQ(enviada.count(QLatin1String(":$Cliente ")) + enviada.endsWith(QLatin1String(":$Cliente")), 2) << enviada.toStdString();
    EXPECT_FALSE(enviada.contains(QLatin1String("ACME")));
    ASSERT_EQ(c.QryConsultasSQL->Parameters().Count(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(c.QryConsultasSQL->Parameters()[i].Value.toString(), QStringLiteral("Aceros del Sur"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_EQ(c.QryConsultasSQL->RecordCount(), 1);
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    // The statement box keeps the defaults as written.
    EXPECT_TRUE(c.SentenciaSQL->toPlainText().contains(QLatin1String(":$Cliente(ACME)")));
}

TEST_F(ConsolaSQL, UnNumeroEsEnteroOReal)
{
    struct Caso
    {
        const char *respuesta;
        TFieldType tipo;
        double valor;
    };
    const Caso casos[] = {{"12", TFieldType::ftInteger, 12}, {"2,5", TFieldType::ftFloat, 2.5},
                          {"abc", TFieldType::ftFloat, 0}, {"-3", TFieldType::ftInteger, -3}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.respuesta);
        textos = QStringList{QString::fromLatin1(k.respuesta)};
        const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > :#N"));
        EXPECT_EQ(vistos, QStringList{QStringLiteral("P|Introduzca el valor para la variable N")});
        ASSERT_EQ(c.QryConsultasSQL->Parameters().Count(), 1);
        EXPECT_EQ(c.QryConsultasSQL->Parameters()[0].DataType, k.tipo);
        EXPECT_DOUBLE_EQ(c.QryConsultasSQL->Parameters()[0].Value.toDouble(), k.valor);
        EXPECT_TRUE(c.QryConsultasSQL->Active());
    }
}

TEST_F(ConsolaSQL, UnaFechaQueNoLoEsDetieneLaEjecucion)
{
    TfGENECSQL &c = Abrir();
    textos = QStringList{QStringLiteral("ayer")};
    const QStringList vistos = Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR WHERE Codigo > 0 OR :&Desde IS NULL"));
    ASSERT_EQ(vistos.size(), 2) << vistos.join(u'\n').toStdString();
    EXPECT_EQ(vistos[0], QStringLiteral("P|Introduzca el valor para la variable Desde"));
    EXPECT_EQ(vistos[1], QStringLiteral("A|¡La fecha (u hora) introducida no es válida! Repita por favor."));
    EXPECT_FALSE(vistos[1].contains(QLatin1String("No se ha podido ejecutar")));
    EXPECT_FALSE(c.QryConsultasSQL->Active());
}

TEST_F(ConsolaSQL, OrdenarDosVecesDejaUnaLineaOrderBy)
{
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    ASSERT_GE(c.DBGrid1->Columns().Count(), 2);
    c.DBGrid1TitleClick(c.DBGrid1->Columns()[1]);
    c.DBGrid1TitleClick(c.DBGrid1->Columns()[0]);
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR\nORDER BY Codigo"));
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), 3);
    c.CancelarOrdenadoPor1Click(nullptr);
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ConsolaSQL, GuardarSinDescripcionPreguntaComoGuardarComo)
{
    TfGENECSQL &c = Abrir();
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'"));
    c.ListaInstrucciones = QStringList{QStringLiteral("Font=Arial,fsBold,Rojo,9")};
    textos = QStringList{QStringLiteral("Proveedores de 'Juan'")};
    c.pbGuardar_Filtro->Click();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("P|Introduzca la Descripción de la Sentencia SQL: ")});
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Descripcion, Filtro, Instrucciones FROM FILTRO WHERE NombreTabla = 'SQL'")),
              QStringList{QStringLiteral("Proveedores de 'Juan'|SELECT Nombre FROM PROVEEDR WHERE Nombre <> 'O''Brien'|"
                                         "Font=Arial,fsBold,Rojo,9")});
    EXPECT_EQ(c.EditDescripcionFiltro->Text(), QStringLiteral("Proveedores de 'Juan'"));

    // Saved again, the same row takes the new text; nothing is asked.
    dialogos.clear();
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Codigo FROM PROVEEDR"));
    c.pbGuardar_Filtro->Click();
    EXPECT_TRUE(dialogos.isEmpty());
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT Filtro FROM FILTRO WHERE NombreTabla = 'SQL'")),
              QStringList{QStringLiteral("SELECT Codigo FROM PROVEEDR")});

    // Saved as an existing name: refused, nothing added; an empty name saves nothing.
    for (const QString &nombre : {QStringLiteral("Proveedores de 'Juan'"), QString()}) {
        dialogos.clear();
        textos = QStringList{nombre};
        c.pbGuardar2_FiltroComo->Click();
        EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FILTRO")).value(0), QStringLiteral("1"));
    }
    EXPECT_EQ(dialogos.size(), 1);

    // Deleting asks; "NO" keeps it.
    for (const char *respuesta : {"NO", "SI"}) {
        dialogos.clear();
        respuestas = QStringList{QString::fromLatin1(respuesta)};
        c.pbEliminar_Filtro->Click();
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Está seguro de querer eliminar la sentencia SQL?")});
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM FILTRO")).value(0), QStringLiteral("0"));
}

TEST_F(ConsolaSQL, ElPanelDeInsercionesEscribeEnLaUltimaLinea)
{
    TfGENECSQL &c = Abrir();
    QStringList tablas;
    for (int i = 0; i < 12; ++i) tablas << QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0'));
    tablas << QStringLiteral("PROVEEDR") << QStringLiteral("ZONA");
    c.LBTablas->SetItems(tablas);
    c.LBTablas->SetItemIndex(12);
    c.LBTablasClick(c.LBTablas);
    const int nombre = int(c.LBCampos->Items().indexOf(QStringLiteral("Nombre")));
    ASSERT_GE(nombre, 0) << c.LBCampos->Items().join(u',').toStdString();
    c.LBCampos->SetItemIndex(nombre);
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT "));

    const auto comando = [&](const char *texto) {
        c.LBComandosSQL->SetItemIndex(int(c.LBComandosSQL->Items().indexOf(QString::fromLatin1(texto))));
        c.LBComandosSQLDblClick(nullptr);
    };
    struct Paso
    {
        std::function<void()> accion;
        const char *texto;
    };
    const Paso pasos[] = {
        {[&] { c.LBCamposDblClick(nullptr); }, "SELECT T12.Nombre, "},
        {[&] { comando("SUM( )"); }, "SELECT T12.Nombre, SUM(T12.Nombre), "},
        {[&] { comando("FROM"); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM "},
        {[&] { c.LBTablasDblClick(nullptr); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 "},
        {[&] { c.LBCamposDblClick(nullptr); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre, "},
        {[&] { comando("WHERE"); }, "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE "},
        {[&] { c.LBCamposDblClick(nullptr); },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre, "},
        {[&] {
             c.LBOperacion->SetItemIndex(5);
             c.LBOperacionDblClick(nullptr);
         },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre <> "},
        {[&] { comando("IS NULL"); },
         "SELECT T12.Nombre, SUM(T12.Nombre) \n    FROM PROVEEDR T12 T12.Nombre \n    WHERE T12.Nombre <> IS NULL "},
    };
    for (const Paso &p : pasos) {
        p.accion();
        EXPECT_EQ(c.SentenciaSQL->toPlainText(), QString::fromLatin1(p.texto));
    }
    c.InsertarTabla1Click(nullptr);
    EXPECT_TRUE(c.PanelInserciones->isVisibleTo(&c));
}

TEST_F(ConsolaSQL, LaComaFinalDelPanelSeQuitaAlEjecutar)
{
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo FROM PROVEEDR\nORDER BY Codigo, "));
    EXPECT_EQ(c.SentenciaSQL->toPlainText(), QStringLiteral("SELECT Codigo FROM PROVEEDR\nORDER BY Codigo "));
    // The statement sent keeps it: the server refuses it and says so.
    EXPECT_FALSE(c.QryConsultasSQL->Active());
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_EQ(dialogos.last(), QStringLiteral("A|¡No se ha podido ejecutar la sentencia SQL!"));
}

TEST_F(ConsolaSQL, ElCambioDeBaseDeDatosSoloAceptaUnaExistente)
{
    ActivarEmpresa(2);
    CrearTablas();
    Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (1, 'Solo en la segunda')"));
    ActivarEmpresa(1);
    dialogos.clear();
    TfGENECSQL &c = Abrir();
    const QString inicial = c.NombreBaseDatos;
    const QStringList archivos = QDir(datos).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char *nombre : {"../x", "NOEXISTE", "EMP 2", "EMP2;DROP", "'EMP2'"}) {
        SCOPED_TRACE(nombre);
        dialogos.clear();
        textos = QStringList{QString::fromLatin1(nombre)};
        c.pbDatabase_Cambiar->Click();
        ASSERT_EQ(dialogos.size(), 2) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(dialogos[0], QStringLiteral("P|Introduzca el nombre de la nueva Base de Datos: "));
        EXPECT_TRUE(dialogos[1].startsWith(QStringLiteral("A|¡No existe la Base de Datos "))) << dialogos[1].toStdString();
        EXPECT_EQ(c.NombreBaseDatos, inicial);
    }
    EXPECT_EQ(QDir(datos).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot), archivos);
    EXPECT_EQ(propuestas.value(0), inicial);

    dialogos.clear();
    textos = QStringList{QStringLiteral("EMP2")};
    c.pbDatabase_Cambiar->Click();
    EXPECT_EQ(c.NombreBaseDatos, QStringLiteral("EMP2"));
    EXPECT_TRUE(c.LBTablas->Items().contains(QStringLiteral("PROVEEDR")));
    EXPECT_FALSE(c.LBTablas->Items().contains(QStringLiteral("USUARIO")));
    Correr(QStringLiteral("SELECT Nombre FROM PROVEEDR"));
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_EQ(c.QryConsultasSQL->RecordCount(), 1);
    EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->AsString(), QStringLiteral("Solo en la segunda"));

    // The general database lists only its own tables.
    textos = QStringList{AliasBaseDatosGeneral};
    c.pbDatabase_Cambiar->Click();
    EXPECT_TRUE(c.LBTablas->Items().contains(QStringLiteral("USUARIO")));
    EXPECT_FALSE(c.LBTablas->Items().contains(QStringLiteral("PROVEEDR")));
}

TEST_F(ConsolaSQL, LoQueElServidorNoEjecutaSeAvisaSinMas)
{
    struct Caso
    {
        const char *sentencia;
        bool modificacion;
    };
    const Caso casos[] = {{"SELECT FROM WHERE", false}, {"SELECT * FROM NOEXISTE", false},
                          {"UPDATE PROVEEDR SET Codigo = 'abc' + 1", true}, {"DELETE FROM", true}};
    TfGENECSQL &c = Abrir();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sentencia);
        const QStringList vistos = Correr(QString::fromLatin1(k.sentencia), k.modificacion);
        ASSERT_FALSE(vistos.isEmpty());
        EXPECT_EQ(vistos.last(), QStringLiteral("A|¡No se ha podido ejecutar la sentencia SQL!"));
        EXPECT_GE(vistos.size(), 2) << "the server's reason comes first";
        EXPECT_FALSE(c.pbExportar->isEnabled());
        EXPECT_FALSE(c.pbGrafico->isEnabled());
    }
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM PROVEEDR")).value(0), QStringLiteral("3"));
}

TEST_F(ConsolaSQL, BuscarUnValorEnLaColumna)
{
    struct Caso
    {
        const char *valor;
        int codigo;
        const char *aviso;
    };
    const Caso casos[] = {{"Baterías Este", 9, nullptr},
                          {"baterías este", 9, "I|No se ha encontrado ninguna coincidencia"},
                          {"Aceros", 9, "I|No se ha encontrado ninguna coincidencia"}};
    TfGENECSQL &c = Abrir();
    Correr(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"));
    c.DBGrid1->SetSelectedIndex(1);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.valor);
        dialogos.clear();
        textos = QStringList{QString::fromUtf8(k.valor)};
        c.BuscarRegistroconValorIguala1Click(nullptr);
        EXPECT_EQ(dialogos.value(0), QStringLiteral("P|Introduzca el valor a buscar en el campo Nombre"));
        EXPECT_EQ(dialogos.value(1), k.aviso ? QString::fromUtf8(k.aviso) : QString());
        EXPECT_EQ(c.QryConsultasSQL->FieldByName(QStringLiteral("Codigo"))->AsInteger(), k.codigo);
    }
}

TEST_F(ConsolaSQL, F9EjecutaYLaModificacionEscribeLaRejilla)
{
    TfGENECSQL &c = Abrir();
    c.SentenciaSQL->setPlainText(QStringLiteral("SELECT Codigo, Nombre FROM PROVEEDR ORDER BY Codigo"));
    c.pbEditar->setChecked(true);
    int tecla = Qt::Key_F9;
    c.FormKeyDown(&c, tecla, Qt::NoModifier);
    ASSERT_TRUE(c.QryConsultasSQL->Active());
    EXPECT_FALSE(c.DBGrid1->ReadOnly());
    EXPECT_TRUE(c.pbImportar->isEnabled());
    c.QryConsultasSQL->Edit();
    c.QryConsultasSQL->FieldByName(QStringLiteral("Nombre"))->SetAsString(QStringLiteral("Aceros 'del' Norte"));
    c.QryConsultasSQL->Post();
    EXPECT_EQ(Nombre(3), QStringLiteral("Aceros 'del' Norte"));
    c.resize(1000, 600);
    CapturarWidget(c, QStringLiteral("consola-sql-resultado"));
}

} // namespace
