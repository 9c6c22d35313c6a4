#pragma once
// Field readers by name over a data set. The plain readers need the field: a missing one raises
// the data set's "field not found" error. The readers ending in SiExiste read a missing field as
// empty ("", 0.0).
#include <QString>

class TDataSet;

QString TextoCampo(const TDataSet *tabla, const QString &campo);
int EnteroCampo(const TDataSet *tabla, const QString &campo);

QString TextoCampoSiExiste(const TDataSet *tabla, const QString &campo);
double RealCampoSiExiste(const TDataSet *tabla, const QString &campo);
