/*
 * Builds one shared table on the first call, its hooks null.
 */
#include "core/ShellServices.h"

ShellServices& Shell() {
  static ShellServices services;
  return services;
}
