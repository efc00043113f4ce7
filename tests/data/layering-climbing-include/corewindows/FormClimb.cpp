#include "../mainwindow/FormMain.h"
