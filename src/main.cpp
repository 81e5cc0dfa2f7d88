#include "src/lib/app/app_run.hpp"

int main() { return quilvane::app_run(); }
