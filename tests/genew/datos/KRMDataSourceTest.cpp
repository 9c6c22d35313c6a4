#include "genew/datos/KRMDataSource.h"

#include "genew/rutinas/GenerutiHooks.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/server/Server.h"

#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#ifndef KRM_PRINTTO_QSTRING
#define KRM_PRINTTO_QSTRING
static inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
#endif

namespace {

// A detail made of a query: SetRange re-reads its table restricted to the leading key fields,
// and every call is recorded with the AplicandoMasterDetail flag seen during it.
class DetalleConsulta : public TKRMQuery, public IKRMDetalle
{
public:
    DetalleConsulta(QObject *owner, const QString &nombre, const QString &tabla, const QStringList &claves)
        : TKRMQuery(owner), m_tabla(tabla), m_claves(claves)
    {
        setObjectName(nombre);
    }

    TDataSource *MasterSource() const override { return m_masterSource; }
    QString MasterFields() const override { return m_masterFields; }
    TKRMDataSource *MyDataSource() const override { return m_myDataSource; }
    void SetMyDataSource(TKRMDataSource *ds) override { m_myDataSource = ds; }
    void SetAplicandoMasterDetail(bool on) override { m_aplicando = on; }
    bool AplicandoMasterDetail() const { return m_aplicando; }

    void SetRange(const QList<TVarRec> &inicio, const QList<TVarRec> &fin) override
    {
        QStringList valores;
        for (const TVarRec &v : inicio) valores << VarRecAVariant(v).toString();
        rangos << valores;
        aplicandoDurante << m_aplicando;
        if (alAplicar) alAplicar();
        if (fallo) throw EDatabaseError(QStringLiteral("Rango imposible"));
        QStringList condiciones;
        for (int i = 0; i < inicio.size() && i < m_claves.size(); ++i)
            condiciones << m_claves[i] + QStringLiteral(" >= ") + Entrecomillar(VarRecAVariant(inicio[i]).toString())
                        + QStringLiteral(" AND ") + m_claves[i] + QStringLiteral(" <= ")
                        + Entrecomillar(VarRecAVariant(fin[i]).toString());
        Close();
        SetSQLText(QStringLiteral("SELECT * FROM ") + m_tabla + QStringLiteral(" WHERE ")
                   + condiciones.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY ")
                   + m_claves.join(u','));
        Open();
    }

    void Seguir(TDataSource *master, const QString &campos)
    {
        m_masterSource = master;
        m_masterFields = campos;
    }

    // One field over every row, joined by ",".
    QString Columna(const QString &campo)
    {
        QStringList valores;
        if (!Active()) return QStringLiteral("<cerrada>");
        First();
        while (!Eof()) {
            valores << FieldByName(campo)->AsString();
            Next();
        }
        return valores.join(u',');
    }

    QList<QStringList> rangos;
    QList<bool> aplicandoDurante;
    bool fallo = false;
    std::function<void()> alAplicar;

private:
    QString m_tabla;
    QStringList m_claves;
    TDataSource *m_masterSource = nullptr;
    QString m_masterFields;
    TKRMDataSource *m_myDataSource = nullptr;
    bool m_aplicando = false;
};

// What the grid offers the data source: the scroll thumb update, called by name.
class RejillaPrueba : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void SetScrollPosicion() { ++llamadas; }
    int llamadas = 0;
};

// Orders PEDIDO (EMPRESA, NUMERO, Cliente) and lines LINEA (EMPRESA, NUMERO, LINEA) on a form
// with the master query Pedidos shown by DataSource1.
class KRMDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        server::Server::open(dir.path())->createDatabase(QStringLiteral("EMP1"));
        db.SetServerName(dir.path());
        db.SetDatabaseName(QStringLiteral("EMP1"));
        db.Execute(QStringLiteral(
            "CREATE TABLE PEDIDO (EMPRESA INT NOT NULL, NUMERO INT NOT NULL, Cliente VARCHAR(20) NULL, "
            "CONSTRAINT PEDIDO_Clave1 PRIMARY KEY (EMPRESA, NUMERO))"));
        db.Execute(QStringLiteral(
            "CREATE TABLE LINEA (EMPRESA INT NOT NULL, NUMERO INT NOT NULL, LINEA INT NOT NULL, "
            "Articulo VARCHAR(20) NULL, CONSTRAINT LINEA_Clave1 PRIMARY KEY (EMPRESA, NUMERO, LINEA))"));
        db.Execute(QStringLiteral(
            "INSERT INTO PEDIDO VALUES (1, 10, 'ACME'); INSERT INTO PEDIDO VALUES (1, 11, 'Bolt'); "
            "INSERT INTO PEDIDO VALUES (2, 10, NULL)"));
        db.Execute(QStringLiteral(
            "INSERT INTO LINEA VALUES (1, 10, 1, 'L1-10-1'); INSERT INTO LINEA VALUES (1, 10, 2, 'L1-10-2'); "
            "INSERT INTO LINEA VALUES (1, 11, 1, 'L1-11-1'); INSERT INTO LINEA VALUES (2, 10, 1, 'L2-10-1'); "
            "INSERT INTO LINEA VALUES (2, 10, 2, 'L2-10-2'); INSERT INTO LINEA VALUES (2, 10, 3, 'L2-10-3')"));

        formulario.setObjectName(QStringLiteral("fPRUEBA"));
        pedidos = new TKRMQuery(&formulario);
        pedidos->setObjectName(QStringLiteral("Pedidos"));
        pedidos->SetConnection(&db);
        pedidos->SetSQLText(QStringLiteral("SELECT * FROM PEDIDO ORDER BY EMPRESA, NUMERO"));
        ds = new TKRMDataSource(&formulario);
        ds->setObjectName(QStringLiteral("DataSource1"));
        ds->SetDataSet(pedidos);
        HooksGeneruti().mensajeSimple = [this](const QString &t) { mensajes << t; };
    }

    // Handlers of a test capture its locals: none may run while the form is destroyed.
    void TearDown() override
    {
        HooksGeneruti().mensajeSimple = nullptr;
        ds->OnDataChange = nullptr;
        ds->OnStateChange = nullptr;
        ds->FOldDataChangeEvent = nullptr;
        ds->FOldStateChangeEvent = nullptr;
    }

    DetalleConsulta *Lineas(QObject *propietario, const QString &nombre, const QString &masterFields)
    {
        auto *d = new DetalleConsulta(propietario, nombre, QStringLiteral("LINEA"),
                                      {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"), QStringLiteral("LINEA")});
        d->SetConnection(&db);
        d->Seguir(ds, masterFields);
        return d;
    }

    QString Articulos(DetalleConsulta *d) { return d->Columna(QStringLiteral("Articulo")); }

    QTemporaryDir dir;
    TKRMDatabase db;
    QObject formulario;
    TKRMQuery *pedidos = nullptr;
    TKRMDataSource *ds = nullptr;
    QStringList mensajes;
};

TEST_F(KRMDataSourceTest, DetailsFollowEveryRecordMoveOfTheMaster)
{
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    ds->Loaded();
    pedidos->Open();
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L1-10-1,L1-10-2"));
    pedidos->Next();
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L1-11-1"));
    pedidos->Next();
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L2-10-1,L2-10-2,L2-10-3"));
    pedidos->First();
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L1-10-1,L1-10-2"));
    EXPECT_EQ(lineas->rangos.last(), QStringList({QStringLiteral("1"), QStringLiteral("10")}));
    // The flag is up only while the range is applied.
    EXPECT_FALSE(lineas->aplicandoDurante.contains(false));
    EXPECT_FALSE(lineas->AplicandoMasterDetail());
    EXPECT_TRUE(mensajes.isEmpty());
}

TEST_F(KRMDataSourceTest, OneToSixMasterFieldsGiveThatManyBounds)
{
    db.Execute(QStringLiteral(
        "CREATE TABLE SEIS (A INT NOT NULL, B INT NOT NULL, C INT NOT NULL, D INT NOT NULL, E INT NOT NULL, "
        "F INT NOT NULL, G INT NOT NULL)"));
    db.Execute(QStringLiteral("INSERT INTO SEIS VALUES (1, 2, 3, 4, 5, 6, 7)"));
    pedidos->SetSQLText(QStringLiteral("SELECT * FROM SEIS"));
    const QStringList campos = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F")};
    QList<DetalleConsulta *> detalles;
    for (int n = 1; n <= 6; ++n) {
        auto *d = new DetalleConsulta(&formulario, QStringLiteral("D%1").arg(n), QStringLiteral("SEIS"), campos);
        d->SetConnection(&db);
        d->Seguir(ds, campos.mid(0, n).join(u';'));
        detalles << d;
    }
    ds->Loaded();
    pedidos->Open();
    for (int n = 1; n <= 6; ++n) {
        ASSERT_EQ(detalles[n - 1]->rangos.size(), 1) << n;
        EXPECT_EQ(detalles[n - 1]->rangos[0], QStringList({"1", "2", "3", "4", "5", "6"}).mid(0, n));
        EXPECT_EQ(detalles[n - 1]->Columna(QStringLiteral("G")), QStringLiteral("7"));
    }
}

TEST_F(KRMDataSourceTest, SevenMasterFieldsAreRefusedOnEveryMove)
{
    DetalleConsulta *siete = Lineas(&formulario, QStringLiteral("Lineas7"),
                                    QStringLiteral("EMPRESA;NUMERO;EMPRESA;NUMERO;EMPRESA;NUMERO;EMPRESA"));
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    ds->Loaded();
    pedidos->Open();
    pedidos->Next();
    const QString texto = QStringLiteral(
        "Error en el evento OnDataChange de DataSource1. Número de campos MasterFields excesivo (>6) en Lineas7");
    EXPECT_EQ(mensajes, QStringList({texto, texto}));
    EXPECT_TRUE(siete->rangos.isEmpty());
    EXPECT_FALSE(siete->AplicandoMasterDetail());
    // The other detail is still driven.
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L1-11-1"));
}

TEST_F(KRMDataSourceTest, EmptyMasterFieldsAreNeverRestricted)
{
    DetalleConsulta *libre = Lineas(&formulario, QStringLiteral("Libre"), QString());
    ds->Loaded();
    pedidos->Open();
    pedidos->Next();
    EXPECT_TRUE(libre->rangos.isEmpty());
}

TEST_F(KRMDataSourceTest, FieldChangesReapplyOnlyDetailsNamingTheField)
{
    DetalleConsulta *porNumero = Lineas(&formulario, QStringLiteral("PorNumero"), QStringLiteral("empresa;numero"));
    DetalleConsulta *porEmpresa = Lineas(&formulario, QStringLiteral("PorEmpresa"), QStringLiteral("EMPRESA"));
    ds->Loaded();
    pedidos->Open();
    pedidos->Edit(); // a record change: every detail again
    const qsizetype numero = porNumero->rangos.size();
    const qsizetype empresa = porEmpresa->rangos.size();

    pedidos->FieldByName(QStringLiteral("Cliente"))->SetAsString(QStringLiteral("Otro"));
    EXPECT_EQ(porNumero->rangos.size(), numero);
    EXPECT_EQ(porEmpresa->rangos.size(), empresa);

    // Names match whatever the case of their letters.
    pedidos->FieldByName(QStringLiteral("NUMERO"))->SetAsInteger(11);
    ASSERT_EQ(porNumero->rangos.size(), numero + 1);
    EXPECT_EQ(porNumero->rangos.last(), QStringList({QStringLiteral("1"), QStringLiteral("11")}));
    EXPECT_EQ(porEmpresa->rangos.size(), empresa);
    EXPECT_EQ(Articulos(porNumero), QStringLiteral("L1-11-1"));
    pedidos->Cancel();
}

TEST_F(KRMDataSourceTest, NullMasterFieldPassesAnEmptyText)
{
    DetalleConsulta *porCliente = Lineas(&formulario, QStringLiteral("PorCliente"), QStringLiteral("Cliente"));
    ds->Loaded();
    pedidos->Open();
    pedidos->Last();
    EXPECT_EQ(porCliente->rangos.last(), QStringList({QString()}));
}

TEST_F(KRMDataSourceTest, FormHandlersRunAfterThePropagation)
{
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    QStringList registro;
    ds->OnDataChange = [&](QObject *sender, TField *field) {
        registro << QStringLiteral("data:%1:%2:%3")
                        .arg(sender == ds ? "ds" : "?")
                        .arg(field ? field->FieldName() : QStringLiteral("-"))
                        .arg(lineas->rangos.size());
    };
    ds->OnStateChange = [&](QObject *sender) { registro << QStringLiteral("state"); };
    ds->Loaded();
    EXPECT_TRUE(ds->FOldDataChangeEvent);
    EXPECT_TRUE(ds->FOldStateChangeEvent);
    pedidos->Open();
    ASSERT_FALSE(registro.isEmpty());
    EXPECT_TRUE(registro.contains(QStringLiteral("state")));
    EXPECT_TRUE(registro.contains(QStringLiteral("data:ds:-:1"))) << registro.join(u' ').toStdString();

    // While a range is being applied state changes do not reach the form.
    registro.clear();
    ds->AplicandoSetRange = true;
    pedidos->Close();
    EXPECT_FALSE(registro.contains(QStringLiteral("state")));
    ds->AplicandoSetRange = false;
    pedidos->Open();
    EXPECT_TRUE(registro.contains(QStringLiteral("state")));
}

TEST_F(KRMDataSourceTest, DesignModeTakesNothingOver)
{
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    int llamadas = 0;
    ds->OnDataChange = [&](QObject *, TField *) { ++llamadas; };
    ds->Loaded(true);
    pedidos->Open();
    EXPECT_GT(llamadas, 0);
    EXPECT_TRUE(lineas->rangos.isEmpty());
}

TEST_F(KRMDataSourceTest, StateHandlerErrorsNeverLeave)
{
    ds->OnStateChange = [](QObject *) { throw std::runtime_error("fallo del formulario"); };
    ds->Loaded();
    EXPECT_NO_THROW(pedidos->Open());
    EXPECT_NO_THROW(pedidos->Close());
}

TEST_F(KRMDataSourceTest, DataChangeErrorsAreFilteredByKind)
{
    QString error;
    ds->OnDataChange = [&](QObject *, TField *) {
        if (error == QLatin1String("columna")) throw EOleException(QStringLiteral("El nombre de columna 'X' no es válido."));
        if (error == QLatin1String("ole")) throw EOleException(QStringLiteral("Timeout expired"));
        if (error == QLatin1String("otro")) throw std::runtime_error("otro");
    };
    ds->Loaded();
    error = QStringLiteral("columna");
    EXPECT_THROW(ds->DataSourceDataChange(ds, nullptr), EOleException);
    error = QStringLiteral("ole");
    EXPECT_NO_THROW(ds->DataSourceDataChange(ds, nullptr));
    error = QStringLiteral("otro");
    EXPECT_THROW(ds->DataSourceDataChange(ds, nullptr), std::runtime_error);
}

TEST_F(KRMDataSourceTest, RangeErrorsAreShownAndTheLoopGoesOn)
{
    DetalleConsulta *malo = Lineas(&formulario, QStringLiteral("Malo"), QStringLiteral("EMPRESA;NOEXISTE"));
    DetalleConsulta *falla = Lineas(&formulario, QStringLiteral("Falla"), QStringLiteral("EMPRESA"));
    falla->fallo = true;
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    ds->Loaded();
    pedidos->Open();
    ASSERT_EQ(mensajes.size(), 4) << mensajes.join(u'\n').toStdString();
    EXPECT_TRUE(mensajes[0].startsWith(QLatin1String(
        "Error en el evento OnDataChange de DataSource1. Error aplicando SetRange (Master/Detail) en Malo\r\n")));
    EXPECT_TRUE(mensajes[0].contains(QLatin1String("NOEXISTE")));
    EXPECT_EQ(mensajes[1], mensajes[0].mid(mensajes[0].indexOf(QLatin1String("\r\n")) + 2));
    EXPECT_EQ(mensajes[2], QStringLiteral("Error en el evento OnDataChange de DataSource1. Error aplicando SetRange "
                                          "(Master/Detail) en Falla\r\nRango imposible"));
    EXPECT_EQ(mensajes[3], QStringLiteral("Rango imposible"));
    EXPECT_FALSE(malo->AplicandoMasterDetail());
    EXPECT_FALSE(falla->AplicandoMasterDetail());
    EXPECT_EQ(Articulos(lineas), QStringLiteral("L1-10-1,L1-10-2"));
}

TEST_F(KRMDataSourceTest, DetailOfAnotherFormGetsItsRangeOnlyWhenAssigned)
{
    QObject otroFormulario;
    DetalleConsulta *ajena = Lineas(&otroFormulario, QStringLiteral("Ajena"), QStringLiteral("EMPRESA;NUMERO"));
    ds->Loaded();
    pedidos->Open();
    EXPECT_TRUE(ajena->rangos.isEmpty());
    ds->actualizarTableDetail(ajena);
    EXPECT_EQ(Articulos(ajena), QStringLiteral("L1-10-1,L1-10-2"));
    pedidos->Next();
    EXPECT_EQ(ajena->rangos.size(), 1);

    // A table that does not follow this data source is left alone.
    DetalleConsulta *otra = Lineas(&otroFormulario, QStringLiteral("Otra"), QStringLiteral("EMPRESA"));
    otra->Seguir(nullptr, QStringLiteral("EMPRESA"));
    ds->actualizarTableDetail(otra);
    EXPECT_TRUE(otra->rangos.isEmpty());
}

TEST_F(KRMDataSourceTest, AssigningDisplayWidthSkipsPropagationButNotTheFormHandler)
{
    DetalleConsulta *lineas = Lineas(&formulario, QStringLiteral("Lineas"), QStringLiteral("EMPRESA;NUMERO"));
    RejillaPrueba rejilla;
    ds->SetMyGrid(&rejilla);
    int delFormulario = 0;
    ds->OnDataChange = [&](QObject *, TField *) { ++delFormulario; };
    ds->Loaded();
    pedidos->Open();
    const int rangos = int(lineas->rangos.size());
    const int thumb = rejilla.llamadas;
    const int llamadas = delFormulario;
    EXPECT_GT(thumb, 0);

    ds->AsignandoDisplayWidth = true;
    pedidos->Next();
    EXPECT_EQ(int(lineas->rangos.size()), rangos);
    EXPECT_EQ(rejilla.llamadas, thumb);
    EXPECT_GT(delFormulario, llamadas);

    ds->AsignandoDisplayWidth = false;
    pedidos->Next();
    EXPECT_GT(int(lineas->rangos.size()), rangos);
    EXPECT_GT(rejilla.llamadas, thumb);
}

TEST_F(KRMDataSourceTest, MyDataSourceFollowsTheDataSetShown)
{
    auto *primera = Lineas(&formulario, QStringLiteral("Primera"), QString());
    auto *segunda = Lineas(&formulario, QStringLiteral("Segunda"), QString());
    primera->Seguir(nullptr, QString());
    segunda->Seguir(nullptr, QString());
    primera->SetSQLText(QStringLiteral("SELECT * FROM LINEA"));
    segunda->SetSQLText(QStringLiteral("SELECT * FROM LINEA"));
    ds->SetDataSet(primera);
    ds->Loaded();
    primera->Open();
    EXPECT_EQ(primera->MyDataSource(), ds);

    ds->SetDataSet(segunda);
    segunda->Open();
    EXPECT_EQ(segunda->MyDataSource(), ds);
    EXPECT_EQ(primera->MyDataSource(), nullptr);
}

TEST_F(KRMDataSourceTest, DetailFreedDuringThePropagationIsSkipped)
{
    DetalleConsulta *primera = Lineas(&formulario, QStringLiteral("Primera"), QStringLiteral("EMPRESA"));
    QPointer<DetalleConsulta> segunda = Lineas(&formulario, QStringLiteral("Segunda"), QStringLiteral("EMPRESA"));
    DetalleConsulta *tercera = Lineas(&formulario, QStringLiteral("Tercera"), QStringLiteral("EMPRESA;NUMERO"));
    primera->alAplicar = [&] { delete segunda.data(); };
    ds->Loaded();
    EXPECT_NO_THROW(pedidos->Open());
    EXPECT_TRUE(segunda.isNull());
    EXPECT_EQ(Articulos(tercera), QStringLiteral("L1-10-1,L1-10-2"));
    primera->alAplicar = nullptr;
}

// The owner's components change between two moves of the master: a detail made after the
// first move follows the next one, a freed one is passed by, one moved to another owner or told
// to follow another source stops following, and one told later to follow starts.
TEST_F(KRMDataSourceTest, DetailsMadeFreedOrMovedBetweenMovesAreSeenOnTheNextMove)
{
    QPointer<DetalleConsulta> primera = Lineas(&formulario, QStringLiteral("Primera"), QStringLiteral("EMPRESA;NUMERO"));
    ds->Loaded();
    pedidos->Open();
    ASSERT_EQ(primera->rangos.size(), 1);

    DetalleConsulta *segunda = Lineas(&formulario, QStringLiteral("Segunda"), QStringLiteral("EMPRESA;NUMERO"));
    DetalleConsulta *tercera = Lineas(&formulario, QStringLiteral("Tercera"), QStringLiteral("EMPRESA;NUMERO"));
    tercera->Seguir(nullptr, QString());
    pedidos->Next();
    EXPECT_EQ(Articulos(segunda), QStringLiteral("L1-11-1"));
    EXPECT_TRUE(tercera->rangos.isEmpty());

    delete primera.data();
    QObject otro;
    segunda->setParent(&otro);
    tercera->Seguir(ds, QStringLiteral("EMPRESA;NUMERO"));
    pedidos->Next();
    EXPECT_EQ(segunda->rangos.size(), 1);
    EXPECT_EQ(Articulos(tercera), QStringLiteral("L2-10-1,L2-10-2,L2-10-3"));

    segunda->setParent(&formulario);
    TKRMDataSource ajena(&otro);
    tercera->Seguir(&ajena, QStringLiteral("EMPRESA;NUMERO"));
    pedidos->First();
    EXPECT_EQ(Articulos(segunda), QStringLiteral("L1-10-1,L1-10-2"));
    EXPECT_EQ(tercera->rangos.size(), 1);
    EXPECT_TRUE(mensajes.isEmpty());
    tercera->Seguir(nullptr, QString());
}

TEST_F(KRMDataSourceTest, KeyedTableDetailFollowsSixMasterFields)
{
    db.Execute(QStringLiteral(
        "CREATE TABLE CABSEIS (A INT NOT NULL, B VARCHAR(5) NOT NULL, C INT NOT NULL, D VARCHAR(5) NOT NULL, "
        "E INT NOT NULL, F INT NOT NULL, CONSTRAINT CABSEIS_Clave1 PRIMARY KEY (A, B, C, D, E, F))"));
    db.Execute(QStringLiteral(
        "CREATE TABLE DETSEIS (A INT NOT NULL, B VARCHAR(5) NOT NULL, C INT NOT NULL, D VARCHAR(5) NOT NULL, "
        "E INT NOT NULL, F INT NOT NULL, G INT NOT NULL, Texto VARCHAR(10) NULL, "
        "CONSTRAINT DETSEIS_Clave1 PRIMARY KEY (A, B, C, D, E, F, G))"));
    db.Execute(QStringLiteral(
        "INSERT INTO CABSEIS VALUES (1, 'x', 1, 'y', 1, 1); INSERT INTO CABSEIS VALUES (1, 'x', 1, 'y', 1, 2)"));
    // Rows that share five of the six leading values must stay out.
    db.Execute(QStringLiteral(
        "INSERT INTO DETSEIS VALUES (1, 'x', 1, 'y', 1, 1, 1, 'uno'); "
        "INSERT INTO DETSEIS VALUES (1, 'x', 1, 'y', 1, 1, 2, 'dos'); "
        "INSERT INTO DETSEIS VALUES (1, 'x', 1, 'y', 1, 2, 1, 'tres'); "
        "INSERT INTO DETSEIS VALUES (1, 'x', 1, 'y', 2, 1, 1, 'fuera'); "
        "INSERT INTO DETSEIS VALUES (1, 'x', 1, 'z', 1, 1, 1, 'fuera')"));
    pedidos->SetSQLText(QStringLiteral("SELECT * FROM CABSEIS ORDER BY A, B, C, D, E, F"));
    auto *detalle = new TKRMTable(&formulario);
    detalle->setObjectName(QStringLiteral("Table2"));
    detalle->SetConnection(&db);
    detalle->SetTableName(QStringLiteral("DETSEIS"));
    detalle->Loaded();
    detalle->SetMasterFields(QStringLiteral("A;B;C;D;E;F"));
    detalle->SetMasterSource(ds);
    ds->Loaded();
    detalle->Open();
    pedidos->Open();
    const auto textos = [detalle] {
        QStringList valores;
        detalle->First();
        while (!detalle->Eof()) {
            valores << detalle->FieldByName(QStringLiteral("Texto"))->AsString();
            detalle->Next();
        }
        return valores.join(u',');
    };
    EXPECT_EQ(textos(), QStringLiteral("uno,dos"));
    pedidos->Next();
    EXPECT_EQ(textos(), QStringLiteral("tres"));
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
}

// The keyed table as detail: its rows are exactly the master's lines, on every move.
TEST_F(KRMDataSourceTest, KeyedTableDetailShowsExactlyTheMasterLines)
{
    auto tabla = [&](const QString &nombre, const QString &tablaServidor) {
        auto *t = new TKRMTable(&formulario);
        t->setObjectName(nombre);
        t->SetConnection(&db);
        t->SetTableName(tablaServidor);
        t->Loaded();
        return t;
    };
    TKRMTable *maestro = tabla(QStringLiteral("Table1"), QStringLiteral("PEDIDO"));
    TKRMTable *detalle = tabla(QStringLiteral("Table2"), QStringLiteral("LINEA"));
    ds->SetDataSet(maestro);
    detalle->SetMasterFields(QStringLiteral("EMPRESA;NUMERO"));
    detalle->SetMasterSource(ds);
    ds->Loaded();
    detalle->Open(); // waits for its master
    maestro->Open();
    const auto lineas = [detalle] {
        QStringList valores;
        detalle->First();
        while (!detalle->Eof()) {
            valores << detalle->FieldByName(QStringLiteral("Articulo"))->AsString();
            detalle->Next();
        }
        return valores.join(u',');
    };
    EXPECT_EQ(lineas(), QStringLiteral("L1-10-1,L1-10-2"));
    EXPECT_EQ(maestro->MyDataSource(), ds);
    maestro->Next();
    EXPECT_EQ(lineas(), QStringLiteral("L1-11-1"));
    maestro->Next();
    EXPECT_EQ(lineas(), QStringLiteral("L2-10-1,L2-10-2,L2-10-3"));
    maestro->First();
    EXPECT_EQ(lineas(), QStringLiteral("L1-10-1,L1-10-2"));
    EXPECT_FALSE(detalle->AplicandoMasterDetail);
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
}

// A detail whose table is not made yet when its master opens (a company table is made the
// first time a form opens it, and the master opens first): no message, no range; once the
// table is made, the next move of the master restricts it by the key it then has.
TEST_F(KRMDataSourceTest, DetailWhoseTableIsNotMadeYetWaitsForItsKey)
{
    auto *maestro = new TKRMTable(&formulario);
    maestro->setObjectName(QStringLiteral("Table1"));
    maestro->SetConnection(&db);
    maestro->SetTableName(QStringLiteral("PEDIDO"));
    maestro->Loaded();
    auto *detalle = new TKRMTable(&formulario);
    detalle->setObjectName(QStringLiteral("Table2"));
    detalle->SetConnection(&db);
    detalle->SetTableName(QStringLiteral("LINEANUEVA"));
    detalle->Loaded();
    ds->SetDataSet(maestro);
    detalle->SetMasterFields(QStringLiteral("EMPRESA;NUMERO"));
    detalle->SetMasterSource(ds);
    ds->Loaded();
    maestro->Open();
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();
    EXPECT_FALSE(detalle->Active());
    EXPECT_TRUE(detalle->Range().isEmpty());

    db.Execute(QStringLiteral(
        "CREATE TABLE LINEANUEVA (EMPRESA INT NOT NULL, NUMERO INT NOT NULL, LINEA INT NOT NULL, "
        "Articulo VARCHAR(20) NULL, CONSTRAINT LINEANUEVA_Clave1 PRIMARY KEY (EMPRESA, NUMERO, LINEA))"));
    db.Execute(QStringLiteral("INSERT INTO LINEANUEVA VALUES (1, 10, 1, 'diez'); "
                              "INSERT INTO LINEANUEVA VALUES (1, 11, 1, 'once')"));
    detalle->Open();
    maestro->Next();
    ASSERT_TRUE(detalle->Active());
    EXPECT_EQ(detalle->RecordCount(), 1);
    EXPECT_EQ(detalle->FieldByName(QStringLiteral("Articulo"))->AsString(), QStringLiteral("once"));
    EXPECT_TRUE(mensajes.isEmpty()) << mensajes.join(u'\n').toStdString();

    // Bounds that differ still need key columns to compare.
    auto *sinClave = new TKRMTable(&formulario);
    sinClave->setObjectName(QStringLiteral("SinClave"));
    sinClave->SetConnection(&db);
    sinClave->SetTableName(QStringLiteral("NOHECHA"));
    EXPECT_ANY_THROW(sinClave->SetRange({TVarRec(1)}, {TVarRec(2)}));
}

} // namespace

#include "KRMDataSourceTest.moc"
