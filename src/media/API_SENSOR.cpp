#include "API_SENSOR.h"

API_SENSOR::API_SENSOR(QObject *parent)
    : QObject(parent)
{ }
