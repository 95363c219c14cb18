# The engine commands of qvspell end to end, natively or as qvspell.exe under Wine:
#   cmake -DQVSPELL=... -DEMULATOR=... -DFIXTURES=... -DSAMPLE=... -DHELP_DIR=... -DWORK=...
#         -DSCENARIO=... -P
# Every scenario works in WORK, which stands in for the temporary folder (and natively for the
# per-user settings folder), so stored state of the user's own is never read or written.
include("${CMAKE_CURRENT_LIST_DIR}/../../support/cli_harness.cmake")

# Runs qvspell with the arguments after TEMP, the temporary folder the program sees; sets
# qv_out, qv_err and qv_rc. When qv_output_file is set, standard output goes there.
function(qvspell temp)
  cli_run(PROGRAM "${QVSPELL}" TEMP "${temp}" OUTPUT_FILE "${qv_output_file}"
          INPUT_FILE "${qv_input_file}" ARGS ${ARGN})
  set(qv_out "${qv_out}" PARENT_SCOPE)
  set(qv_err "${qv_err}" PARENT_SCOPE)
  set(qv_rc "${qv_rc}" PARENT_SCOPE)
endfunction()

# Exit code 2 and one message line, for arguments that must be refused.
function(expect_refused what)
  if(NOT qv_rc STREQUAL "2" OR NOT qv_err MATCHES "^qvspell: [^\n]+\n$" OR NOT qv_out STREQUAL "")
    fail("${what}: expected exit code 2 and one message, got ${qv_rc}; stderr: ${qv_err}")
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

# The UTF-16LE bytes of an ASCII text, as hex.
function(utf16le_hex out text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" "\\100" hex "${hex}")
  set(${out} "${hex}" PARENT_SCOPE)
endfunction()

# The stored settings record: signature A5 5A, version 0, mode, 6 options, the options
# byte, then zeros up to 256 bytes.
function(settings_hex out mode options)
  string(REPEAT "00" 240 zeros)
  set(${out} "a55a0000${mode}000000060000000${options}000000${zeros}" PARENT_SCOPE)
endfunction()

# The stored pair: the record (apart from the generation at offset 16, which names its
# list) and the one word list in the folder, the one the record names.
function(expect_stored what temp settings words)
  set(folder "${temp}/Quarvel")
  if(NOT EXISTS "${folder}/QuarvelQASpellerF1.cfg")
    fail("${what}: the settings record is missing")
  else()
    file(READ "${folder}/QuarvelQASpellerF1.cfg" got_settings HEX)
    string(SUBSTRING "${got_settings}" 32 8 generation)
    string(REGEX REPLACE "^(..)(..)(..)(..)$" "\\4\\3\\2\\1" generation "${generation}")
    math(EXPR generation "0x${generation}")
    set(list "${folder}/QuarvelQASpellerF1.cfg.${generation}.items")
    if(generation EQUAL 0)
      set(list "${folder}/QuarvelQASpellerF1.cfg.items")
    endif()
    string(SUBSTRING "${got_settings}" 0 32 got_head)
    string(SUBSTRING "${got_settings}" 40 -1 got_tail)
    string(SUBSTRING "${settings}" 0 32 head)
    string(SUBSTRING "${settings}" 40 -1 tail)
    file(GLOB lists "${folder}/*.items")
    if(NOT got_head STREQUAL head OR NOT got_tail STREQUAL tail)
      fail("${what}: settings record\n  expected ${settings}\n  got      ${got_settings}")
    elseif(NOT lists STREQUAL list)
      fail("${what}: the record names ${list}; the word lists are ${lists}")
    else()
      file(READ "${list}" got_words HEX)
      if(NOT got_words STREQUAL words)
        fail("${what}: word list\n  expected ${words}\n  got      ${got_words}")
      endif()
    endif()
  endif()
  set(failures ${failures} PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

if(SCENARIO STREQUAL "check_sample")
  # The same lines from both builds: the one expected output serves native and Wine.
  qvspell("${WORK}/temp" check "${SAMPLE}")
  file(READ "${FIXTURES}/sample.check.out" expected)
  expect_output("check on the sample" "${expected}")
  if(NOT qv_err MATCHES "^segments=470 words=968 reported=35 distinct=24 ms=[0-9]+ words_per_s=[0-9]+\n$")
    fail("statistics line: ${qv_err}")
  endif()
  string(REGEX MATCH "ms=([0-9]+) words_per_s=([0-9]+)" figures "${qv_err}")
  set(ms "${CMAKE_MATCH_1}")
  if(ms LESS 1)
    set(ms 1)
  endif()
  math(EXPR per_second "968 * 1000 / ${ms}")
  if(NOT CMAKE_MATCH_2 STREQUAL per_second)
    fail("words_per_s=${CMAKE_MATCH_2}, expected ${per_second} for ms=${CMAKE_MATCH_1}")
  endif()

elseif(SCENARIO STREQUAL "check_arguments")
  set(temp "${WORK}/temp")
  # Exclusion options change what is reported: with none, the capitals word counts too.
  qvspell("${temp}" check --options 0 "${FIXTURES}/run.segments")
  expect_output("--options 0" "s1\tTeh\ns1\twrold\ns1\tteh\ns2\tteh\ns2\tfiel\ns3\tZORBLAT\n")
  qvspell("${temp}" check --options 8 "${FIXTURES}/run.segments")
  expect_output("--options 8" "s1\tTeh\ns1\twrold\ns1\tteh\ns2\tteh\ns2\tfiel\n")

  # An addendum folder given for the run: its active addendum's words count as known, and
  # the folder is not remembered.
  set(segments "${FIXTURES}/addendum.segments")
  qvspell("${temp}" check "${segments}")
  expect_output("without addendums" "a\tTeh\na\tZorblat\n")
  qvspell("${temp}" check --addendums "${FIXTURES}/addendums" "${segments}")
  expect_output("--addendums" "a\tTeh\n")
  if(NOT EMULATOR AND EXISTS "${temp}/config")
    fail("--addendums wrote the per-user settings")
  endif()

  # A UTF-16 file is read by its byte-order mark; a line without a target column is
  # counted on standard error.
  qvspell("${temp}" check "${FIXTURES}/utf16le.segments")
  expect_output("UTF-16LE segment file" "a\tTeh\na\tZorblat\n")
  if(NOT qv_err MATCHES "segments=2 words=3 " OR NOT qv_err MATCHES "qvspell: [^\n]*utf16le.segments: 1 line has no target column\n")
    fail("UTF-16LE segment file: stderr ${qv_err}")
  endif()

  # An engine folder without the engine: every examined word is reported, the engine's
  # message goes to standard error, and the exit code says so.
  file(MAKE_DIRECTORY "${WORK}/no-engine")
  qvspell("${temp}" check --dict "${WORK}/no-engine" "${segments}")
  if(NOT qv_rc STREQUAL "3" OR NOT qv_out STREQUAL "a\tTeh\na\tZorblat\na\tword\n"
     OR NOT qv_err MATCHES "libhunspell")
    fail("missing engine: exit ${qv_rc}, output ${qv_out}, stderr ${qv_err}")
  endif()

  # Arguments that must be refused.
  set(refused
      "check"
      "check|--options|64|${segments}"
      "check|--options|x|${segments}"
      "check|--options"
      "check|--dict|${WORK}/missing|${segments}"
      "check|--addendums|${WORK}/missing|${segments}"
      "check|--unknown|${segments}"
      "check|${WORK}/missing.segments"
      "check|--format|csv|${segments}"
      "check|--format"
      "check|--target-lang"
      "check|-|-"
      "check|-x|${segments}"
      "suggest"
      "suggest|--options|7|word")
  foreach(case IN LISTS refused)
    string(REPLACE "|" ";" args "${case}")
    qvspell("${temp}" ${args})
    expect_refused("${case}")
  endforeach()

elseif(SCENARIO STREQUAL "check_jobs")
  # The sample four times over, then a line whose word only the addendums know: in blocks
  # of 50 segments that is some forty blocks, a few of them in flight at once, and the
  # last checked by a speller made after the first.
  set(temp "${WORK}/temp")
  file(READ "${SAMPLE}" sample)
  file(READ "${FIXTURES}/addendum.segments" last)
  string(REPEAT "${sample}" 4 many)
  set(segments "${WORK}/many.segments")
  file(WRITE "${segments}" "${many}${last}")
  set(common --addendums "${FIXTURES}/addendums" --segments-per-block 50)
  foreach(options 0 3)
    qvspell("${temp}" check --options ${options} ${common} "${segments}")
    set(expected_out "${qv_out}")
    string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" expected_err "${qv_err}")
    if(NOT qv_rc STREQUAL "0" OR NOT expected_err MATCHES "^segments=1881 words=[0-9]+ reported=[0-9]+ distinct=[0-9]+\n$"
       OR NOT expected_out MATCHES "\na\tTeh\n$" OR expected_out MATCHES "Zorblat")
      fail("--options ${options} --jobs 1: exit ${qv_rc}, stderr ${qv_err}")
    endif()
    foreach(jobs 4 0)
      qvspell("${temp}" check --options ${options} ${common} --jobs ${jobs} "${segments}")
      string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" err "${qv_err}")
      if(NOT qv_rc STREQUAL "0" OR NOT qv_out STREQUAL expected_out OR NOT err STREQUAL expected_err)
        fail("--options ${options} --jobs ${jobs} differs from --jobs 1: exit ${qv_rc}, stderr ${qv_err}")
      endif()
    endforeach()
  endforeach()

  # Several files whose problems fall among the blocks, the workers parsing the segment
  # files' lines: lines without a target early, late and in the middle of the first file,
  # a missing file (named before the check), a PO file broken half way, a UTF-16 file with CR LF and a tiny last
  # file without a final LF. The output, the problems and their order, the statistics and
  # the exit code are those of one thread, tsv and gnu alike (gnu names lines and columns).
  # The first 4,096 segments are read while the dictionary opens and go to the workers
  # as units: the runs make the file longer, so that the rest goes as lines.
  string(REPEAT "s\tsource\tTeh wrold is here\n" 1500 run)
  set(gaps "${WORK}/gaps.segments")
  file(WRITE "${gaps}" "g1\tonly a source\n${run}${run}${run}g2\n${run}x\tsource\tfiel\n\n${run}e\tend")
  set(tiny "${WORK}/tiny.segments")
  file(WRITE "${tiny}" "t\tx\tTeh")
  set(files "${gaps}" "${WORK}/missing.segments" "${FIXTURES}/formats/broken.po"
      "${FIXTURES}/utf16le.segments" "${tiny}")
  foreach(format tsv gnu)
    qvspell("${temp}" check --format ${format} ${files})
    set(expected_out "${qv_out}")
    set(expected_rc "${qv_rc}")
    string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" expected_err "${qv_err}")
    if(NOT expected_rc STREQUAL "2"
       OR NOT expected_err MATCHES "^[^\n]*missing.segments\n[^\n]*gaps.segments: 4 lines have no target column\n[^\n]*broken.po:5: invalid escape [^\n]+\n[^\n]*utf16le.segments: 1 line has no target column\nsegments=[0-9]+ "
       OR NOT expected_out MATCHES "tiny.segments[^\n]*Teh\"?\n$")
      # The broken PO file's message holds a backslash, which a message would take as an escape.
      string(REPLACE "\\" "/" shown "${expected_err}")
      fail("${format}, several files --jobs 1: exit ${qv_rc}, stderr ${shown}")
    endif()
    foreach(jobs_and_block "4|2" "3|1" "0|5")
      string(REPLACE "|" ";" jobs_and_block "${jobs_and_block}")
      list(GET jobs_and_block 0 jobs)
      list(GET jobs_and_block 1 block)
      qvspell("${temp}" check --format ${format} --jobs ${jobs} --segments-per-block ${block} ${files})
      string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" err "${qv_err}")
      if(NOT qv_rc STREQUAL expected_rc OR NOT qv_out STREQUAL expected_out OR NOT err STREQUAL expected_err)
        string(REPLACE "\\" "/" shown "${err}")
        fail("${format}, several files --jobs ${jobs} --segments-per-block ${block} differs from --jobs 1: exit ${qv_rc}, stderr ${shown}")
      endif()
    endforeach()
  endforeach()

  # Without the engine the run stays single-threaded: the same output, one message, exit 3.
  file(MAKE_DIRECTORY "${WORK}/no-engine")
  qvspell("${temp}" check --dict "${WORK}/no-engine" --segments-per-block 50 "${segments}")
  set(expected_out "${qv_out}")
  string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" expected_err "${qv_err}")
  qvspell("${temp}" check --dict "${WORK}/no-engine" --segments-per-block 50 --jobs 4 "${segments}")
  string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" err "${qv_err}")
  string(REGEX MATCHALL "libhunspell" mentions "${qv_err}")
  list(LENGTH mentions mentions)
  if(NOT qv_rc STREQUAL "3" OR NOT qv_out STREQUAL expected_out OR NOT err STREQUAL expected_err
     OR mentions LESS 1 OR expected_out STREQUAL "")
    fail("missing engine with --jobs 4: exit ${qv_rc}, stderr ${qv_err}")
  endif()

  foreach(case "--jobs|x" "--jobs|-1" "--jobs|257" "--jobs|" "--segments-per-block|0")
    string(REPLACE "|" ";" args "${case}")
    qvspell("${temp}" check ${args} "${segments}")
    expect_refused("${case}")
  endforeach()
  qvspell("${temp}" check --jobs)
  expect_refused("--jobs without a value")

elseif(SCENARIO STREQUAL "check_formats")
  set(temp "${WORK}/temp")
  set(formats "${FIXTURES}/formats")
  # PO: the header and obsolete entries give nothing, an untranslated msgstr is no unit,
  # msgctxt is no text, each msgstr[n] of a plural entry is a unit; the id is the msgstr's
  # line. Fuzzy entries are checked unless --no-fuzzy.
  set(po_all "9\tHelo\n9\twrold\n13\tColur\n17\tFiel\n17\tteh\n23\tfiel\n24\tfiels\n")
  qvspell("${temp}" check "${formats}/entries.po")
  expect_output("PO" "${po_all}")
  if(NOT qv_err MATCHES "^segments=5 words=12 reported=7 ")
    fail("PO statistics: ${qv_err}")
  endif()
  qvspell("${temp}" check --no-fuzzy "${formats}/entries.po")
  expect_output("PO --no-fuzzy" "9\tHelo\n9\twrold\n17\tFiel\n17\tteh\n23\tfiel\n24\tfiels\n")
  # Places of words on continuation lines, after escapes; the unit is the msgstr line.
  qvspell("${temp}" check --format gnu "${formats}/entries.po")
  set(po_name "${formats}/entries.po")
  if(NOT qv_out MATCHES "^${po_name}:9:9: unknown word \"Helo\"\n${po_name}:9:14: unknown word \"wrold\"\n"
     OR NOT qv_out MATCHES "\n${po_name}:19:2: unknown word \"teh\"\n"
     OR NOT qv_out MATCHES "\n${po_name}:24:15: unknown word \"fiels\"\n$")
    fail("PO --format gnu: ${qv_out}")
  endif()

  # XLIFF 1.2: inline codes break words and their native code (ph, bpt, ept, it) is never
  # text; g and mrk hold text; alt-trans and notes are not read; a unit without a target is
  # none. xml:space: the collapsed target of spaces-default equals its source (so the
  # segment is excluded), the kept spaces of spaces-preserve and preserve-inside do not.
  set(codes_out "codes\twrold\ncodes\tteh\ncodes\tteh\ncodes\tfiel\n")
  set(spaces_out "spaces-preserve\tHelo\nspaces-preserve\twrold\npreserve-inside\tHelo\npreserve-inside\twrold\n")
  qvspell("${temp}" check "${formats}/codes12.xlf")
  expect_output("XLIFF 1.2" "${codes_out}${spaces_out}entities\tteh\nentities\tfiel\n")
  qvspell("${temp}" check --options 0 --format json "${formats}/codes12.xlf")
  if(NOT qv_out MATCHES "\"line\":15,\"column\":13,\"unit\":\"spaces-default\",\"word\":\"Helo\",\"key\":\"helo\",\"offset\":0,\"length\":4}\n"
     OR NOT qv_out MATCHES "\"line\":16,\"column\":13,\"unit\":\"spaces-default\",\"word\":\"wrold\",\"key\":\"wrold\",\"offset\":5,\"length\":5}\n"
     OR NOT qv_out MATCHES "\"line\":29,\"column\":84,\"unit\":\"entities\",\"word\":\"fiel\",\"key\":\"fiel\",\"offset\":11,\"length\":4}\n$")
    fail("XLIFF 1.2 --format json: ${qv_out}")
  endif()
  # XLIFF 2.0: pc and mrk hold text, ph, sc and ec break words, originalData and
  # ignorable are not read; the id is the unit's.
  qvspell("${temp}" check "${formats}/codes20.xlf")
  expect_output("XLIFF 2.0" "u1\twrold\nu1\tteh\nu1\tfiel\nu1\tSeccond\nu1\ttehm\n")

  # TMX: the en-GB variant in any spelling is the target; the id is the tuid or the tu's
  # line; ph and bpt/ept hold no text, hi does.
  qvspell("${temp}" check "${formats}/memory.tmx")
  expect_output("TMX" "first\tHelo\nfirst\twrold\nfirst\tteh\nfirst\tfiel\n10\twrold\n")
  qvspell("${temp}" check --format gnu --suggest "${formats}/memory.tmx")
  if(NOT qv_out MATCHES ":8:69: unknown word \"wrold\" \\(suggestions: world\\)\n")
    fail("TMX --format gnu --suggest: ${qv_out}")
  endif()
  # A translation memory without the target language: nothing to check, and a remark.
  qvspell("${temp}" check "${formats}/no-british.tmx")
  if(NOT qv_rc STREQUAL "0" OR NOT qv_out STREQUAL ""
     OR NOT qv_err MATCHES "no-british.tmx: no tu has a tuv in en-GB")
    fail("TMX without en-GB: exit ${qv_rc}, stderr ${qv_err}")
  endif()
  qvspell("${temp}" check --target-lang de-DE "${formats}/no-british.tmx")
  expect_output("TMX --target-lang de-DE" "first\tHelo\nfirst\twrold\nfirst\tteh\nfirst\tfiel\n")

  # Several files in one call: each line names its file. Broken files are named with the
  # line of the fault, the units before it are checked, so are the other files, and the
  # exit code is 2.
  qvspell("${temp}" check "${formats}/broken.po" "${formats}/memory.tmx" "${formats}/broken.xlf"
          "${WORK}/missing.po")
  string(REGEX MATCHALL "[^\n]+\n" lines "${qv_out}")
  list(LENGTH lines count)
  if(NOT qv_rc STREQUAL "2" OR NOT count EQUAL 7
     OR NOT qv_out MATCHES "broken.po\t2\twrold\n[^\n]*memory.tmx\tfirst\tHelo\n"
     OR NOT qv_out MATCHES "broken.xlf\tok\twrold\n$"
     OR NOT qv_err MATCHES "qvspell: [^\n]*missing.po[^\n]*\n"
     OR NOT qv_err MATCHES "qvspell: [^\n]*broken.po:5: invalid escape [^\n]+\n"
     OR NOT qv_err MATCHES "qvspell: [^\n]*broken.xlf:5: XML: mismatched tag\n"
     OR NOT qv_err MATCHES "\nsegments=4 words=10 reported=7 ")
    fail("broken files: exit ${qv_rc}\n${qv_out}stderr ${qv_err}")
  endif()

  # On several threads, in blocks of two units: the same lines, places and figures.
  set(many "${formats}/entries.po" "${formats}/codes12.xlf" "${formats}/codes20.xlf"
           "${formats}/memory.tmx")
  foreach(format tsv json)
    qvspell("${temp}" check --options 0 --format ${format} --suggest ${many})
    set(expected_out "${qv_out}")
    string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" expected_err "${qv_err}")
    qvspell("${temp}" check --options 0 --format ${format} --suggest --jobs 4 --segments-per-block 2 ${many})
    string(REGEX REPLACE " ms=[0-9]+ words_per_s=[0-9]+" "" err "${qv_err}")
    if(NOT qv_rc STREQUAL "0" OR NOT qv_out STREQUAL expected_out OR NOT err STREQUAL expected_err
       OR expected_out STREQUAL "")
      fail("--format ${format} --jobs 4 differs from --jobs 1: exit ${qv_rc}, stderr ${qv_err}")
    endif()
  endforeach()

  # Standard input, told by its content.
  foreach(file entries.po memory.tmx codes20.xlf)
    qvspell("${temp}" check "${formats}/${file}")
    set(expected "${qv_out}")
    set(qv_input_file "${formats}/${file}")
    qvspell("${temp}" check -)
    unset(qv_input_file)
    expect_output("${file} from standard input" "${expected}")
  endforeach()

  # Segment files: the default output unchanged. With --raw a backslash is text (the
  # tokenizer still blanks what looks like an RTF escape, as the plug-in does): "C:\new"
  # holds "ew" at offset 4, not after a line break at offset 3; gnu and json count an
  # escape as the two characters it is written with.
  file(WRITE "${WORK}/escapes.segments" "p1\tsrc\tC:\\new teh\n")
  qvspell("${temp}" check "${WORK}/escapes.segments")
  expect_output("escaped segment file" "p1\tew\np1\tteh\n")
  foreach(case "|3|15|6" "--raw|4|15|7")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 raw)
    list(GET case 1 offset)
    list(GET case 2 teh_column)
    list(GET case 3 teh_offset)
    qvspell("${temp}" check ${raw} --format json "${WORK}/escapes.segments")
    if(NOT qv_out MATCHES "\"column\":12,\"unit\":\"p1\",\"word\":\"ew\",\"key\":\"ew\",\"offset\":${offset},\"length\":2}\n[^\n]*\"column\":${teh_column},\"unit\":\"p1\",\"word\":\"teh\",\"key\":\"teh\",\"offset\":${teh_offset},\"length\":3}\n$")
      fail("segment file ${raw} --format json: ${qv_out}")
    endif()
  endforeach()

elseif(SCENARIO STREQUAL "suggest")
  # In the engine's order, as hunspell -a lists them for the same dictionary; non-ASCII
  # suggestions come back whole; a word without suggestions prints nothing. (Suggestions
  # that the engine scores alike may come in another order on the other build, so these
  # words have none.)
  qvspell("${WORK}/temp" suggest teh)
  expect_output("suggest teh" "the\neh\ntech\ntee\ntea\nten\ntec\nmeh\nheh\nLeh\nt eh\n")
  qvspell("${WORK}/temp" suggest "cafè")
  expect_output("suggest cafè" "cafe\ncafé\ncaff\n")
  qvspell("${WORK}/temp" suggest xqzvbnmkjw)
  expect_output("suggest xqzvbnmkjw" "")

elseif(SCENARIO STREQUAL "run")
  set(segments "${FIXTURES}/run.segments")
  utf16le_hex(wrold_items "wrold\r\n")
  utf16le_hex(teh_items "teh\r\n")

  # Without decisions a discard-mode run confirms every reported occurrence: one result
  # each, in key order (the key of Teh is teh) and within a word in occurrence order.
  qvspell("${WORK}/fresh" run --mode discard "${segments}")
  expect_output("a fresh discard-mode run"
                "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\ns1\twrold\ns3\tZORBLAT\n")

  # A false alarm set aside, and the capitals word excluded by the options given.
  set(temp "${WORK}/stored")
  qvspell("${temp}" run --options 15 --mode discard --discard wrold "${segments}")
  set(first "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\n")
  expect_output("first run" "${first}")
  settings_hex(discard15 00 f)
  expect_stored("after the first run" "${temp}" "${discard15}" "${wrold_items}")

  # The next run starts from the stored mode (else no results), options (else ZORBLAT)
  # and decisions (else wrold).
  qvspell("${temp}" run "${segments}")
  expect_output("second run" "${first}")
  expect_stored("after the second run" "${temp}" "${discard15}" "${wrold_items}")

  # A cancelled review gives nothing and stores nothing; the state of before stays.
  qvspell("${temp}" run --options 0 --mode accept --cancel "${segments}")
  expect_output("cancelled run" "")
  expect_stored("after the cancelled run" "${temp}" "${discard15}" "${wrold_items}")

  # A false alarm taken back stays taken back through a re-check; the stored list empties.
  qvspell("${temp}" run --accept wrold --recheck "${segments}")
  expect_output("taken back" "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\ns1\twrold\n")
  expect_stored("after taking it back" "${temp}" "${discard15}" "")

  # In accept mode the confirmed words are the results and the stored list.
  set(temp "${WORK}/accept")
  qvspell("${temp}" run --discard teh "${segments}")
  expect_output("accept mode" "s1\tteh\ns1\tteh\ns2\tteh\n")
  settings_hex(accept7 01 7)
  expect_stored("after the accept-mode run" "${temp}" "${accept7}" "${teh_items}")

  # The class moves. In classes.segments Qwxz stands in the source of QWXZ (not the same
  # case), ZORBLAT in its source, and KWAAT in the source of one of its two segments.
  set(classes "${FIXTURES}/classes.segments")
  set(all "c2\tfrobl.\nc3\tfrobnicatz\nc4\tkwaat\nc4\tKWAAT\nc5\tKWAAT\nc2\tQWXZ\nc1\tZORBLAT\n")
  foreach(case IN ITEMS
      "none||${all}"
      "upper|--discard-upper|c2\tfrobl.\nc3\tfrobnicatz\nc4\tkwaat\n"
      "upper also in the source|--discard-upper-in-source|c2\tfrobl.\nc3\tfrobnicatz\nc4\tkwaat\nc4\tKWAAT\nc5\tKWAAT\nc2\tQWXZ\n"
      "abbreviations|--discard-abbreviations|c3\tfrobnicatz\nc4\tkwaat\nc4\tKWAAT\nc5\tKWAAT\nc2\tQWXZ\nc1\tZORBLAT\n"
      "all|--discard-all|"
      "all, then upper back|--discard-all,--accept-upper|c4\tKWAAT\nc5\tKWAAT\nc2\tQWXZ\nc1\tZORBLAT\n"
      "all, then upper also in the source back|--discard-all,--accept-upper-in-source|c1\tZORBLAT\n"
      "all, then abbreviations back|--discard-all,--accept-abbreviations|c2\tfrobl.\n"
      "all, then all back|--discard-all,--accept-all|${all}"
      "accept mode|--mode,accept,--discard-upper-in-source|c1\tZORBLAT\n")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 what)
    list(GET parts 1 steps)
    string(REPLACE "," ";" steps "${steps}")
    list(LENGTH parts length)
    set(expected "")
    if(length GREATER 2)
      list(GET parts 2 expected)
    endif()
    string(REPLACE "\t" "	" expected "${expected}")
    string(REPLACE "\n" "
" expected "${expected}")
    qvspell("${WORK}/classes" run --options 0 --mode discard ${steps} "${classes}")
    expect_output("class moves: ${what}" "${expected}")
    file(REMOVE_RECURSE "${WORK}/classes")
  endforeach()
  # The decisions of a class move are stored like single ones.
  qvspell("${WORK}/classes" run --options 0 --mode discard --discard-upper "${classes}")
  qvspell("${WORK}/classes" run "${classes}")
  expect_output("after a class move, the next run" "c2\tfrobl.\nc3\tfrobnicatz\nc4\tkwaat\n")

  # Every spelling of teh (Teh and teh) goes to a new addendum: its instances leave the
  # review, the file holds both, and the next check knows them.
  set(addendums "${WORK}/addendums")
  file(MAKE_DIRECTORY "${addendums}")
  qvspell("${WORK}/addendum-run" run --addendums "${addendums}" --mode discard
          --add-to-addendum Project teh "${segments}")
  expect_output("teh added to an addendum" "s2\tfiel\ns1\twrold\ns3\tZORBLAT\n")
  file(GLOB added "${addendums}/*Project.txt")
  if(NOT added)
    fail("the addendum file was not written")
  else()
    file(READ "${added}" written HEX)
    string(HEX "# Addendum file for Ostrane Quarvel Spell Checker\r\n#\r\nteh\r\nTeh\r\n" words_hex)
    if(NOT written STREQUAL "efbbbf${words_hex}")
      fail("addendum file: ${written}")
    endif()
  endif()
  qvspell("${WORK}/addendum-run" check --addendums "${addendums}" "${segments}")
  expect_output("a check with the addendum" "s1\twrold\ns2\tfiel\ns3\tZORBLAT\n")

  # A store that fails is said, and is no success; the results are the run's all the same.
  file(WRITE "${WORK}/unwritable/Quarvel" "a file where the folder belongs")
  qvspell("${WORK}/unwritable" run --mode discard "${segments}")
  if(NOT qv_rc STREQUAL "2" OR NOT qv_err MATCHES "qvspell: the run's mode, options and decisions could not be stored in [^\n]*Quarvel\n"
     OR NOT qv_out STREQUAL "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\ns1\twrold\ns3\tZORBLAT\n")
    fail("run without a writable temporary folder: exit code ${qv_rc}; stderr: ${qv_err}; output ${qv_out}")
  endif()

  # An addendum that cannot be written (a folder stands in its file's place): the words
  # stay in the review and are reported, the system's reason is told, the exit code is 2.
  set(blocked "${WORK}/blocked")
  file(MAKE_DIRECTORY "${blocked}/QuarvelQASpellerH_en_GB.Project.txt")
  qvspell("${WORK}/blocked-run" run --addendums "${blocked}" --mode discard
          --add-to-addendum Project teh "${segments}")
  if(NOT qv_rc STREQUAL "2")
    fail("a failed addition exits with ${qv_rc}")
  endif()
  if(NOT qv_out STREQUAL "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\ns1\twrold\ns3\tZORBLAT\n")
    fail("after a failed addition the words should stay in the review: ${qv_out}")
  endif()
  if(NOT qv_err MATCHES "Cannot write addendum file [^\n]*Project\\.txt: [^\n]+")
    fail("a failed addition should say why: ${qv_err}")
  endif()
  # A name that can never be a file is refused: nothing is made, and the run says so.
  qvspell("${WORK}/blocked-run" run --addendums "${addendums}" --mode discard
          --add-to-addendum NUL teh "${segments}")
  if(NOT qv_rc STREQUAL "2" OR NOT qv_err MATCHES "keeps for a device")
    fail("the name NUL: exit code ${qv_rc}, stderr ${qv_err}")
  endif()
  file(GLOB made "${addendums}/*NUL*")
  if(made)
    fail("the name NUL made ${made}")
  endif()

  foreach(case IN ITEMS "run" "run|--mode|sideways|${segments}" "run|--discard"
                        "run|--cancel|--recheck|${segments}" "run|--cancel|--mode|accept|${segments}"
                        "run|--cancel|--discard-all|${segments}" "run|--discard-caps|${segments}"
                        "run|--unknown|${segments}" "run|${WORK}/missing.segments"
                        "run|--add-to-addendum|Project" "run|--add-to-addendum||teh|${segments}")
    string(REPLACE "|" ";" args "${case}")
    qvspell("${WORK}/refused" ${args})
    expect_refused("${case}")
  endforeach()
  if(EXISTS "${WORK}/refused/Quarvel")
    fail("a refused run touched the stored state")
  endif()

elseif(SCENARIO STREQUAL "run_modes_and_state")
  set(segments "${FIXTURES}/run.segments")
  # The stored record says what the arguments meant: the mode at offset 4, the exclusion
  # byte at offset 12. The window's mode names and the older ones alike; each exclusion
  # name its own bit; none the empty set.
  foreach(case IN ITEMS "--mode|false-alarms|00|07" "--mode|discard|00|07"
                        "--mode|real-misspellings|01|07" "--mode|accept|01|07"
                        "--exclude|none|01|00" "--exclude|numbers|01|01"
                        "--exclude|mixed-case|01|02" "--exclude|source-equals-target|01|04"
                        "--exclude|uppercase|01|08" "--exclude|uppercase-in-source|01|10"
                        "--exclude|abbreviations|01|20"
                        "--exclude|abbreviations,numbers,uppercase|01|29")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 option)
    list(GET parts 1 value)
    list(GET parts 2 mode)
    list(GET parts 3 options)
    set(temp "${WORK}/names")
    file(REMOVE_RECURSE "${temp}")
    qvspell("${temp}" run ${option} ${value} "${segments}")
    set(record "${temp}/Quarvel/QuarvelQASpellerF1.cfg")
    if(NOT qv_rc STREQUAL "0" OR NOT EXISTS "${record}")
      fail("${option} ${value}: exit ${qv_rc}, no record; stderr ${qv_err}")
      continue()
    endif()
    file(READ "${record}" got HEX)
    string(SUBSTRING "${got}" 8 2 got_mode)
    string(SUBSTRING "${got}" 24 2 got_options)
    if(NOT got_mode STREQUAL mode OR NOT got_options STREQUAL options)
      fail("${option} ${value}: stored mode ${got_mode}, options ${got_options}; expected ${mode}, ${options}")
    endif()
  endforeach()

  # A run that stores its state names the folder on standard error.
  qvspell("${WORK}/said" run --mode false-alarms "${segments}")
  if(NOT qv_err MATCHES "^qvspell: the run's mode, options and decisions are stored in [^\n]*Quarvel\n$")
    fail("a storing run names its folder: stderr ${qv_err}")
  endif()
  # A cancelled one stores nothing and says nothing.
  qvspell("${WORK}/cancelled" run --mode false-alarms --cancel "${segments}")
  if(NOT qv_rc STREQUAL "0" OR NOT qv_err STREQUAL "" OR EXISTS "${WORK}/cancelled/Quarvel/QuarvelQASpellerF1.cfg")
    fail("a cancelled run: exit ${qv_rc}, stderr ${qv_err}")
  endif()

  # --state DIR: the state is kept there (made when missing), and the next run with it
  # starts from it; the temporary folder is left alone.
  # (Named Quarvel only so that expect_stored finds it under its parent.)
  set(state "${WORK}/own state/Quarvel")
  qvspell("${WORK}/state-temp" run --state "${state}" --options 15 --mode false-alarms
          --discard wrold "${segments}")
  expect_output("--state, first run" "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\n")
  if(NOT qv_err MATCHES "stored in [^\n]*own state.Quarvel\n$")
    fail("--state: the message names ${qv_err}")
  endif()
  settings_hex(discard15 00 f)
  utf16le_hex(wrold_items "wrold\r\n")
  expect_stored("--state" "${WORK}/own state" "${discard15}" "${wrold_items}")
  if(EXISTS "${WORK}/state-temp/Quarvel")
    fail("--state: the temporary folder's Quarvel was written")
  endif()
  qvspell("${WORK}/state-temp" run --state "${state}" "${segments}")
  expect_output("--state, second run" "s2\tfiel\ns1\tteh\ns1\tteh\ns2\tteh\n")
  qvspell("${WORK}/state-temp" run "${segments}")
  expect_output("without --state: a fresh start (real-misspellings, nothing moved)" "")

  # A word a step names that the check did not report is a warning, and the run goes on;
  # one it reported (in either list) is none.
  qvspell("${WORK}/warn" run --mode false-alarms --discard wrodl --accept fiel --discard teh
          --add-to-addendum Project zzzq "${segments}")
  set(warnings "qvspell: warning: --discard wrodl: the word is not among the unknown words of the run\n")
  string(APPEND warnings "qvspell: warning: --add-to-addendum zzzq: the word is not among the unknown words of the run\n")
  if(NOT qv_rc STREQUAL "0" OR NOT qv_err MATCHES "^${warnings}qvspell: the run's mode"
     OR NOT qv_out STREQUAL "s2\tfiel\ns1\twrold\ns3\tZORBLAT\n")
    fail("warnings: exit ${qv_rc}, stderr ${qv_err}, output ${qv_out}")
  endif()

  foreach(case IN ITEMS "run|--exclude|bogus|${segments}" "run|--exclude|numbers,|${segments}"
                        "run|--exclude|numbers|--options|1|${segments}"
                        "check|--exclude|Numbers|${segments}" "check|--exclude|,|${segments}"
                        "check|--exclude|none|--options|0|${segments}" "check|--exclude"
                        "run|--mode|real_misspellings|${segments}" "run|--state||${segments}")
    string(REPLACE "|" ";" args "${case}")
    qvspell("${WORK}/refused" ${args})
    expect_refused("${case}")
  endforeach()
  if(EXISTS "${WORK}/refused/Quarvel")
    fail("a refused run touched the stored state")
  endif()
  # check takes the names too: none reports the capitals word, uppercase does not.
  qvspell("${WORK}/temp" check --exclude none "${segments}")
  expect_output("check --exclude none" "s1\tTeh\ns1\twrold\ns1\tteh\ns2\tteh\ns2\tfiel\ns3\tZORBLAT\n")
  qvspell("${WORK}/temp" check --exclude uppercase "${segments}")
  expect_output("check --exclude uppercase" "s1\tTeh\ns1\twrold\ns1\tteh\ns2\tteh\ns2\tfiel\n")

elseif(SCENARIO STREQUAL "help")
  # Help and version go to standard output with exit 0, and the help is the text the man
  # page is made from; each command's help names each of its options.
  set(options_of_ --help --version)
  set(options_of_check --exclude --options --dict --addendums --jobs --format --suggest
      --no-fuzzy --target-lang --raw --help numbers mixed-case source-equals-target uppercase
      uppercase-in-source abbreviations tsv gnu json)
  set(options_of_run --exclude --options --dict --addendums --state --mode real-misspellings
      false-alarms --discard --accept --discard-upper --discard-upper-in-source
      --discard-abbreviations --discard-all --accept-upper --accept-upper-in-source
      --accept-abbreviations --accept-all --add-to-addendum --recheck --cancel --help)
  set(options_of_tokenize --options --special --addendum --utf16le --help POS LEN CLASS FLAGS
      EXTRA TEXT)
  set(options_of_suggest --dict --help)
  foreach(command "" check run tokenize suggest)
    set(file "${command}")
    if(command STREQUAL "")
      set(file qvspell)
    endif()
    file(READ "${HELP_DIR}/${file}.txt" expected)
    foreach(flag --help -h)
      qvspell("${WORK}/temp" ${command} ${flag})
      if(NOT qv_rc STREQUAL "0" OR NOT qv_err STREQUAL "" OR NOT qv_out STREQUAL expected)
        fail("qvspell ${command} ${flag}: exit ${qv_rc}, stderr ${qv_err}, output differs from ${file}.txt:\n${qv_out}")
      endif()
    endforeach()
    foreach(option IN LISTS options_of_${command})
      string(FIND "${expected}" "${option}" at)
      if(at EQUAL -1)
        fail("qvspell ${command} --help does not name ${option}")
      endif()
    endforeach()
    if(NOT command STREQUAL "" AND NOT expected MATCHES "^Usage: qvspell ${command} ")
      fail("${file}.txt does not begin with its usage")
    endif()
  endforeach()
  # Help on a command wins over the command's other arguments, wrong ones too.
  qvspell("${WORK}/temp" check --format csv --help)
  if(NOT qv_rc STREQUAL "0" OR NOT qv_out MATCHES "^Usage: qvspell check ")
    fail("check --format csv --help: exit ${qv_rc}")
  endif()
  qvspell("${WORK}/temp" --version)
  if(NOT qv_rc STREQUAL "0" OR NOT qv_err STREQUAL "" OR NOT qv_out MATCHES "^qvspell [0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+\n$")
    fail("--version: exit ${qv_rc}, output ${qv_out}")
  endif()
  # Without a command: one line on standard error, exit 2.
  qvspell("${WORK}/temp")
  expect_refused("no command")

  # The man page beside the tool: a page of section 1 with a section for each command.
  get_filename_component(product "${QVSPELL}" DIRECTORY)
  if(NOT EXISTS "${product}/qvspell.1")
    fail("no qvspell.1 in ${product}")
  else()
    file(READ "${product}/qvspell.1" page)
    if(NOT page MATCHES "^[^\n]*\n*\\.TH QVSPELL \"1\"")
      fail("qvspell.1 is no man page of section 1")
    endif()
    foreach(command check run tokenize suggest)
      if(NOT page MATCHES "qvspell ${command}:")
        fail("qvspell.1 has no section for ${command}")
      endif()
    endforeach()
    foreach(option --exclude --state --add-to-addendum --utf16le source-equals-target)
      string(REPLACE "-" "\\\\-" escaped "${option}")
      if(NOT page MATCHES "${escaped}")
        fail("qvspell.1 does not name ${option}")
      endif()
    endforeach()
  endif()

elseif(SCENARIO STREQUAL "progress")
  # The progress line is for a terminal only: with standard error a pipe, even at once
  # (--progress-after 0) a check writes its statistics line and nothing else there.
  qvspell("${WORK}/temp" check --progress-after 0 "${SAMPLE}")
  if(NOT qv_rc STREQUAL "0" OR NOT qv_err MATCHES "^segments=470 words=968 [^\n]*\n$")
    fail("progress with standard error a pipe: exit ${qv_rc}, stderr ${qv_err}")
  endif()
  qvspell("${WORK}/temp" check --progress-after 0 --jobs 2 --segments-per-block 50 "${SAMPLE}")
  if(NOT qv_rc STREQUAL "0" OR NOT qv_err MATCHES "^segments=470 words=968 [^\n]*\n$")
    fail("progress with --jobs 2 and standard error a pipe: exit ${qv_rc}, stderr ${qv_err}")
  endif()
  # On a terminal (script(1) gives one, natively) the line shows, is wiped, and the
  # statistics line follows.
  find_program(SCRIPT_PROGRAM script)
  if(NOT EMULATOR AND SCRIPT_PROGRAM)
    execute_process(COMMAND "${SCRIPT_PROGRAM}" -qec "'${QVSPELL}' check --progress-after 0 '${SAMPLE}' >/dev/null" /dev/null
                    OUTPUT_VARIABLE terminal RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0 OR NOT terminal MATCHES "^\rqvspell: 64 segments, [0-9]+ words/s, [0-9]+%, [0-9]+:[0-9][0-9] left"
       OR NOT terminal MATCHES "\r +\rsegments=470 words=968 ")
      fail("progress on a terminal: exit ${rc}, ${terminal}")
    endif()
  endif()
  foreach(case "--progress-after|x" "--progress-after|-1")
    string(REPLACE "|" ";" args "${case}")
    qvspell("${WORK}/temp" check ${args} "${SAMPLE}")
    expect_refused("${case}")
  endforeach()

elseif(SCENARIO STREQUAL "bad_input_and_output")
  set(temp "${WORK}/temp")
  set(segments "${FIXTURES}/run.segments")
  # A folder where a file belongs is an unreadable file.
  foreach(case IN ITEMS "check|${WORK}" "run|${WORK}" "tokenize|--utf16le|${WORK}")
    string(REPLACE "|" ";" args "${case}")
    qvspell("${temp}" ${args})
    expect_refused("${case}")
  endforeach()

  # Output that cannot be written is no success.
  if(EXISTS /dev/full)
    set(qv_output_file /dev/full)
    foreach(case IN ITEMS "check|${segments}" "tokenize|word" "suggest|teh")
      string(REPLACE "|" ";" args "${case}")
      qvspell("${temp}" ${args})
      if(NOT qv_rc STREQUAL "2" OR NOT qv_err MATCHES "qvspell: cannot write standard output")
        fail("${case} > /dev/full: exit code ${qv_rc}; stderr: ${qv_err}")
      endif()
    endforeach()
    unset(qv_output_file)
  endif()

  # A damaged dictionary is an engine that does not work: its message, and exit code 3.
  get_filename_component(product "${QVSPELL}" DIRECTORY)
  set(damaged "${WORK}/damaged-dictionary")
  file(GLOB engine "${product}/libhunspell.*")
  file(COPY ${engine} "${product}/en_GB.aff" DESTINATION "${damaged}")
  foreach(contents IN ITEMS "" "PK not a dictionary\n" "0\n")
    file(WRITE "${damaged}/en_GB.dic" "${contents}")
    foreach(command IN ITEMS check run)
      qvspell("${temp}" ${command} --dict "${damaged}" "${segments}")
      if(NOT qv_rc STREQUAL "3" OR NOT qv_err MATCHES "Cannot Initialize libhunspell.dll")
        fail("${command} with dictionary '${contents}': exit code ${qv_rc}; stderr: ${qv_err}")
      endif()
    endforeach()
  endforeach()

  # A file name that is not UTF-8 (Latin-1 bytes on Linux) still names its file; a text
  # argument keeps its lenient decoding.
  if(NOT EMULATOR)
    string(ASCII 233 e_acute)
    qvspell("${temp}" check "${segments}")
    set(expected "${qv_out}")
    set(latin1 "${WORK}/caf${e_acute}.segments")
    file(COPY_FILE "${segments}" "${latin1}")
    qvspell("${temp}" check "${latin1}")
    expect_output("check on a Latin-1 file name" "${expected}")
    set(utf16 "${FIXTURES}/../lang/qvspell/escapes.utf16le")
    qvspell("${temp}" tokenize --utf16le "${utf16}")
    set(expected "${qv_out}")
    file(COPY_FILE "${utf16}" "${WORK}/w${e_acute}.utf16le")
    qvspell("${temp}" tokenize --utf16le "${WORK}/w${e_acute}.utf16le")
    expect_output("tokenize --utf16le on a Latin-1 file name" "${expected}")
    # An addendum folder whose name is not UTF-8 is that folder, for check and run alike.
    set(latin1_addendums "${WORK}/addend${e_acute}")
    file(COPY "${FIXTURES}/addendums/" DESTINATION "${latin1_addendums}")
    set(addendum_segments "${FIXTURES}/addendum.segments")
    qvspell("${temp}" check --addendums "${latin1_addendums}" "${addendum_segments}")
    expect_output("check --addendums in a Latin-1 folder" "a\tTeh\n")
    qvspell("${WORK}/latin1-run" run --addendums "${latin1_addendums}" --mode discard "${addendum_segments}")
    expect_output("run --addendums in a Latin-1 folder" "a\tteh\n")

    # A FIFO in place of the per-user settings is refused, not waited on.
    set(settings "${WORK}/fifo/config/Ostrane/Quarvel/user-settings.ini")
    file(MAKE_DIRECTORY "${WORK}/fifo/config/Ostrane/Quarvel")
    execute_process(COMMAND mkfifo "${settings}" RESULT_VARIABLE made)
    if(made EQUAL 0)
      cli_run(PROGRAM "${QVSPELL}" TEMP "${WORK}/fifo" TIMEOUT 60 ARGS check "${segments}")
      if(NOT qv_rc STREQUAL "2" OR NOT qv_err MATCHES "user-settings.ini\": it is not a regular file")
        fail("check with a FIFO for its settings: exit code ${qv_rc}; stderr: ${qv_err}")
      endif()
      file(REMOVE "${settings}")
    endif()

    string(ASCII 239 191 189 replacement)  # U+FFFD in UTF-8
    qvspell("${temp}" tokenize "caf${e_acute}x")
    expect_output("a Latin-1 text argument"
                  "0\t3\twcWord\t0x0114\t0x0000\tcaf\n3\t1\twcSymbol\t0x0000\t0x0000\t${replacement}\n4\t1\twcWord\t0x0004\t0x0000\tx\n")
  endif()

elseif(SCENARIO STREQUAL "hostile_dictionaries")
  # Damaged or hostile dictionary pairs (hostile/<case>/: en_GB.aff, en_GB.dic, the word to
  # ask for, the suggestions expected) neither crash the engine, nor take memory without
  # bound, nor hang it: each opens and suggests, well within a limit that only a hang
  # reaches (most take milliseconds; the recursion case took the engine half a minute, and
  # the cases whose checks split and convert words without end run to the engine's request
  # budget of a few seconds, where they took minutes).
  # Natively a case with an address-space file runs under that limit (not under the
  # sanitizers, which reserve far more for themselves).
  get_filename_component(product "${QVSPELL}" DIRECTORY)
  file(GLOB engine "${product}/libhunspell.*")
  file(GLOB cases LIST_DIRECTORIES true "${FIXTURES}/hostile/*")
  foreach(case_dir IN LISTS cases)
    get_filename_component(case "${case_dir}" NAME)
    set(dict "${WORK}/${case}")
    file(COPY ${engine} "${case_dir}/en_GB.aff" "${case_dir}/en_GB.dic" DESTINATION "${dict}")
    file(STRINGS "${case_dir}/word" word LIMIT_COUNT 1)
    file(READ "${case_dir}/suggest.out" expected)
    if(EXISTS "${case_dir}/address-space" AND NOT EMULATOR AND NOT SANITIZE)
      file(STRINGS "${case_dir}/address-space" limit LIMIT_COUNT 1)
      cli_run(PROGRAM prlimit TEMP "${WORK}/temp" TIMEOUT 10 ARGS "--as=${limit}" "${QVSPELL}"
              suggest --dict "${dict}" "${word}")
    else()
      cli_run(PROGRAM "${QVSPELL}" TEMP "${WORK}/temp" TIMEOUT 10 ARGS suggest --dict "${dict}"
              "${word}")
    endif()
    expect_output("${case}: suggest ${word}" "${expected}")
  endforeach()
  if(NOT cases)
    fail("no cases in ${FIXTURES}/hostile")
  endif()

elseif(SCENARIO STREQUAL "large_target")
  # 60,000,000 characters of known words and one misspelling at the end.
  string(REPEAT "the colour of a harbour is grey " 1875000 words)
  file(WRITE "${WORK}/large.segments" "big\t\t${words}teh\n")
  unset(words)
  qvspell("${WORK}/temp" check "${WORK}/large.segments")
  expect_output("check of a 60 MB target" "big\tteh\n")
  if(NOT qv_err MATCHES "^segments=1 words=13125001 reported=1 ")
    fail("statistics of the 60 MB target: ${qv_err}")
  endif()
  file(REMOVE "${WORK}/large.segments")

else()
  message(FATAL_ERROR "unknown scenario ${SCENARIO}")
endif()

cli_finish("${SCENARIO}")
