#include "genew/rutinas/GenerutiCampos.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

QString TextoCampo(const TDataSet *tabla, const QString &campo)
{
    return tabla->FieldByName(campo)->AsString();
}

int EnteroCampo(const TDataSet *tabla, const QString &campo)
{
    return tabla->FieldByName(campo)->AsInteger();
}

QString TextoCampoSiExiste(const TDataSet *tabla, const QString &campo)
{
    const TField *f = tabla->FindField(campo);
    return f ? f->AsString() : QString();
}

double RealCampoSiExiste(const TDataSet *tabla, const QString &campo)
{
    const TField *f = tabla->FindField(campo);
    return f ? f->AsFloat() : 0.0;
}
