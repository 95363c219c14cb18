# Writes what Hunspell's licences ask of a changed copy that is shipped: the changes as a
# patch against the fetched release, and a notice of what they are, who made them and when.
# The patch is a unified diff of the fetched src/hunspell against the edited copy the engine
# is built from, plus the project's headers those edits include, added to src/hunspell; so
# it follows the edits whatever they are. The notice takes each edit's description from its
# file in source-edits/ and its date from git (from the file itself when git has no clean
# record of it).
#   cmake -DSOURCE_DIR= -DEDITED_DIR= -DADDITIONS_DIR= -DEDITS_DIR= -DVERSION= -DREPOSITORY=
#         -DPATCH= -DNOTICE= -P hunspell_changes.cmake
cmake_minimum_required(VERSION 3.25)
set(ENV{LC_ALL} C)
get_filename_component(patch_name "${PATCH}" NAME)
get_filename_component(notice_name "${NOTICE}" NAME)

# The date of the last change of a file: its last commit when git holds it unchanged.
function(_qv_change_date file out_var)
  execute_process(COMMAND git -C "${REPOSITORY}" status --porcelain -- "${file}"
      RESULT_VARIABLE status_rc OUTPUT_VARIABLE status ERROR_QUIET)
  set(date "")
  if(status_rc EQUAL 0 AND status STREQUAL "")
    execute_process(COMMAND git -C "${REPOSITORY}" log -1 --format=%cs -- "${file}"
        OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT date MATCHES "^[0-9]+-[0-9]+-[0-9]+$")
    file(TIMESTAMP "${file}" date "%Y-%m-%d" UTC)
  endif()
  set(${out_var} "${date}" PARENT_SCOPE)
endfunction()

# One file's part of the patch; old_file /dev/null adds the file.
function(_qv_diff old_file old_label new_file new_label out_var)
  execute_process(COMMAND diff -u --label "${old_label}" --label "${new_label}"
                          "${old_file}" "${new_file}"
      RESULT_VARIABLE rc OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(rc EQUAL 0)
    set(output "")
  elseif(NOT rc EQUAL 1)
    message(FATAL_ERROR "diff of ${old_file} and ${new_file} failed: ${errors}")
  endif()
  set(${out_var} "${output}" PARENT_SCOPE)
endfunction()

set(folder "src/hunspell")
set(changes "")
set(changed_files "")
file(GLOB edited RELATIVE "${EDITED_DIR}" "${EDITED_DIR}/*")
list(SORT edited)
foreach(name IN LISTS edited)
  set(old "${SOURCE_DIR}/${name}")
  set(old_label "a/${folder}/${name}")
  if(NOT EXISTS "${old}")
    set(old /dev/null)
    set(old_label /dev/null)
  endif()
  _qv_diff("${old}" "${old_label}" "${EDITED_DIR}/${name}" "b/${folder}/${name}" diff)
  if(NOT diff STREQUAL "")
    string(APPEND changes "${diff}")
    list(APPEND changed_files "${name}")
  endif()
endforeach()
if(changes STREQUAL "")
  message(FATAL_ERROR "the edited copy ${EDITED_DIR} does not differ from ${SOURCE_DIR}")
endif()
file(GLOB additions RELATIVE "${ADDITIONS_DIR}" "${ADDITIONS_DIR}/*")
list(SORT additions)
foreach(name IN LISTS additions)
  _qv_diff(/dev/null /dev/null "${ADDITIONS_DIR}/${name}" "b/${folder}/${name}" diff)
  string(APPEND changes "${diff}")
endforeach()

set(patch_text "Changes to Hunspell ${VERSION}, made by Ostrane for QuarvelQASpellerH_en_GB.
${notice_name} says what they do. In the top folder of Hunspell ${VERSION}'s source:
    patch -p1 < ${patch_name}

${changes}")

# Where the fetched source came from: a Debian source package says so in debian/, and its
# own patches may or may not touch the engine.
get_filename_component(source_root "${SOURCE_DIR}/../.." ABSOLUTE)
set(origin "the source of Hunspell ${VERSION} as released upstream")
if(EXISTS "${source_root}/debian/changelog")
  file(STRINGS "${source_root}/debian/changelog" first LIMIT_COUNT 1)
  string(REGEX REPLACE "^([^ ]+) \\(([^)]+)\\).*" "\\1 \\2" package "${first}")
  set(debian_engine_patches "")
  if(EXISTS "${source_root}/debian/patches/series")
    file(STRINGS "${source_root}/debian/patches/series" series)
    foreach(entry IN LISTS series)
      string(REGEX REPLACE "[ \t].*" "" entry "${entry}")
      if(entry STREQUAL "" OR entry MATCHES "^#")
        continue()
      endif()
      file(STRINGS "${source_root}/debian/patches/${entry}" touched REGEX "^\\+\\+\\+ [^ \t]*${folder}/")
      if(touched)
        list(APPEND debian_engine_patches "${entry}")
      endif()
    endforeach()
  endif()
  if(debian_engine_patches)
    list(JOIN debian_engine_patches ", " named)
    set(origin "Debian's source package ${package}: Hunspell ${VERSION} with
Debian's patches, of which these change ${folder} (they are part of that source package):
${named}")
  else()
    set(origin "Debian's source package ${package}, whose ${folder} is
Hunspell ${VERSION}'s as released upstream: Debian's own patches leave it unchanged")
  endif()
endif()

# The words of a list as lines of at most 90 characters, the first one after a lead text.
function(_qv_wrap lead items out_var)
  set(text "${lead}")
  set(line "${lead}")
  list(LENGTH items count)
  set(index 0)
  foreach(item IN LISTS items)
    math(EXPR index "${index} + 1")
    if(index LESS count)
      string(APPEND item ",")
    endif()
    string(LENGTH "${line} ${item}" length)
    if(length GREATER 90)
      string(APPEND text "\n    ${item}")
      set(line "    ${item}")
    else()
      string(APPEND text " ${item}")
      string(APPEND line " ${item}")
    endif()
  endforeach()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
_qv_wrap("Files it changes:" "${changed_files}" changed_lines)
_qv_wrap("Files it adds:" "${additions}" added_lines)

set(notice "Hunspell in this product: the changes made to it
=================================================

libhunspell.dll is Hunspell ${VERSION} (https://hunspell.github.io, by Németh László,
based on MySpell by Kevin Hendricks) with changes made by Ostrane, compiled together with
Ostrane's small wrapper that exports the functions the plug-in calls. The changed
Hunspell keeps Hunspell's licence: the Mozilla Public License 1.1, or the GNU GPL 2.0 or
later, or the GNU LGPL 2.1 or later (LICENSE-hunspell.txt).

The changes make the dictionary load and the word look-ups faster and let the engine open
dictionary folders by their long Unicode path when built with mingw-w64. Three of them guard
against damaged or hostile dictionary files: a word longer than 65,535 bytes is left out
instead of failing the whole dictionary, the word table is sized only as large as the file
can fill, and the parts of a hyphenated word get suggestions of their own one level deep
only. On sound dictionaries none of them changes which words the engine accepts or what it
suggests.

${patch_name} holds every change, as a unified diff against the folder
${folder} of Hunspell ${VERSION}'s source. To build the changed engine, apply it in the
top folder of that source:
    patch -p1 < ${patch_name}
The patch was made from ${origin}.

${changed_lines}
${added_lines}
The added files are headers the changes include; they are Ostrane's own code under the MIT
licence (LICENSE.txt).

The changes, one by one, with the date each was last changed:
")
file(GLOB edit_files "${EDITS_DIR}/*.edit")
list(SORT edit_files)
foreach(edit_file IN LISTS edit_files)
  get_filename_component(edit_name "${edit_file}" NAME_WE)
  file(READ "${edit_file}" edit)
  string(FIND "${edit}" "\n<<<<\n" blocks_at)
  string(SUBSTRING "${edit}" 0 ${blocks_at} head)
  string(REGEX REPLACE "^file: ([^\n]*)\n?" "" description "${head}")
  set(target "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "^[0-9]+-" "" edit_name "${edit_name}")
  _qv_change_date("${edit_file}" date)
  string(APPEND notice "\n${edit_name} (in ${target}, ${date})\n")
  if(description STREQUAL "")
    set(description "(see the patch)")
  endif()
  string(REPLACE "\n" "\n    " description "${description}")
  string(APPEND notice "    ${description}\n")
endforeach()
string(APPEND notice "\nThe added headers, with the date each was last changed:\n")
foreach(name IN LISTS additions)
  _qv_change_date("${ADDITIONS_DIR}/${name}" date)
  string(APPEND notice "    ${name} (${date})\n")
endforeach()

foreach(pair "patch_text|${PATCH}" "notice|${NOTICE}")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 variable)
  list(GET pair 1 output)
  string(REPLACE "\n" "\r\n" text "${${variable}}")
  file(WRITE "${output}.tmp" "${text}")
  file(RENAME "${output}.tmp" "${output}")
endforeach()
