// Shows the forms layer's test form until a key script closes it, for screenshots:
//   forms_test_form_show.exe --keys "wait:3000 ok"
#include <windows.h>

#include <cstdio>
#include <string>

#include "common/utf.h"
#include "tests/unit/ui/forms_test_form.h"
#include "tools/qvhost/key_script.h"

int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
  const std::wstring script = argc == 3 && std::wstring(argv[1]) == L"--keys" ? argv[2] : L"ok";
  qv::test::TFormsTestForm form;
  form.StatusBar().SetText(L"Elapsed Time 12ms    Total Words: 1,234");
  qv::qvhost::TKeyScriptRunner keys(qv::qvhost::ParseKeyScript(script), GetCurrentThreadId(),
                                    60000);
  const int result = form.ShowModal();
  if (!keys.Finish())
    std::fprintf(stderr, "forms_test_form_show: %s\n", keys.Error().c_str());
  std::printf("modal result %d\n", result);
  return 0;
}
