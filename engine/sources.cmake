# The engine's sources by room, lowest first. The fuzz targets build from this same list.
set(VARIMOND_ENGINE_SOURCES
    text/byte_source.h
    text/cell_text.cpp text/cell_text.h
    text/display_text.cpp text/display_text.h
    text/json_text.cpp text/json_text.h
    text/line_reader.cpp text/line_reader.h
    text/maker_notice.h
    text/number_text.cpp text/number_text.h
    text/report_lines.cpp text/report_lines.h
    text/text_byte_source.h
    text/text_encoding.cpp text/text_encoding.h
    text/text_fields.cpp text/text_fields.h
    data/case_correlations.cpp data/case_correlations.h
    data/cell_values.cpp data/cell_values.h
    data/column_summary.cpp data/column_summary.h
    data/correlation_matrix.h
    data/data_file_bytes.cpp data/data_file_bytes.h
    data/data_read_progress.h
    data/data_table.cpp data/data_table.h
    data/delimited_records.cpp data/delimited_records.h
    data/delimited_text_reader.cpp data/delimited_text_reader.h
    data/sheet_table.cpp data/sheet_table.h
    data/spreadsheet_format.cpp data/spreadsheet_reader.h
    data/statistics_file_format.cpp data/statistics_file_reader.h
    analysis/analysis_export.cpp analysis/analysis_export.h
    analysis/analysis_table.cpp analysis/analysis_table.h
    analysis/pratt_measure.h
    analysis/predictor_table.h
    analysis/rank_by_d.h
    analysis/run_analysis.cpp analysis/run_analysis.h
    analysis/value_ties.h
    run/data_file.cpp run/data_file.h
    run/file_types.cpp run/file_types.h
    run/load_data_run.cpp run/load_data_run.h
    run/pratt_report.cpp run/pratt_report.h
    run/run_messages.cpp run/run_messages.h
    run/run_services.h
    run/run_window.h
    matrix/bootstrap_comparisons.cpp matrix/bootstrap_comparisons.h
    matrix/bootstrap_intervals.cpp matrix/bootstrap_intervals.h
    matrix/commonality_analysis.cpp matrix/commonality_analysis.h
    matrix/computation_progress.h
    matrix/correlation_matrix.h
    matrix/correlation_matrix_reader.cpp matrix/correlation_matrix_reader.h
    matrix/dominance_designations.cpp matrix/dominance_designations.h
    matrix/dominance_kernel.cpp matrix/dominance_kernel.h
    matrix/dominance_weights.cpp matrix/dominance_weights.h
    matrix/sampled_dominance.cpp matrix/sampled_dominance.h
    matrix/matrix_analysis.cpp matrix/matrix_analysis.h
    matrix/matrix_analysis_json.cpp matrix/matrix_analysis_json.h
    matrix/matrix_analysis_table.cpp matrix/matrix_analysis_table.h
    matrix/matrix_column_definitions.cpp matrix/matrix_column_definitions.h
    matrix/matrix_reading.h
    matrix/matrix_regression.cpp matrix/matrix_regression.h
    matrix/matrix_report.cpp matrix/matrix_report.h
    matrix/model_matrix.h
    matrix/monte_carlo_note.cpp matrix/monte_carlo_note.h
    matrix/page_tables.cpp matrix/page_tables.h
    matrix/page_value.cpp matrix/page_value.h
    matrix/page_words.cpp matrix/page_words.h
    matrix/parallel_work.cpp matrix/parallel_work.h
    matrix/portable_functions.cpp matrix/portable_functions.h
    matrix/printed_cell.cpp matrix/printed_cell.h
    matrix/r_square_interval.cpp matrix/r_square_interval.h
    matrix/random_draws.cpp matrix/random_draws.h
    matrix/rounding_enclosure.cpp matrix/rounding_enclosure.h
    matrix/rounding_notes.cpp matrix/rounding_notes.h
    matrix/rounding_ranges.cpp matrix/rounding_ranges.h
    matrix/rounding_search.cpp matrix/rounding_search.h
    matrix/run_together_cells.cpp matrix/run_together_cells.h
    matrix/layout_checks.cpp matrix/layout_checks.h
    matrix/table_layout.cpp matrix/table_layout.h
    matrix/table_text.cpp matrix/table_text.h
    matrix/time_left.cpp matrix/time_left.h
    document/apa_number.cpp document/apa_number.h
    document/apa_table.cpp document/apa_table.h
    document/apa_table_note.cpp document/apa_table_note.h
    document/apa_table_words.cpp document/apa_table_words.h
    document/apa_table_docx.cpp document/apa_table_docx.h
    document/apa_table_html.cpp document/apa_table_html.h
    document/apa_table_odt.cpp document/apa_table_odt.h
    document/rich_text.h
    document/xml_text.cpp document/xml_text.h
    document/zip_package.cpp document/zip_package.h
)
# The sources that read spreadsheets, through libzip and expat; without them (a cross build for
# Windows) their stand-in says that this build reads none.
set(VARIMOND_ENGINE_SPREADSHEET_SOURCES
    data/ods_sheet.cpp data/spreadsheet_formats.h data/spreadsheet_parts.cpp
    data/spreadsheet_parts.h data/spreadsheet_reader.cpp data/xlsx_sheet.cpp)
set(VARIMOND_ENGINE_NO_SPREADSHEET_SOURCE data/spreadsheet_missing.cpp)
# The one source that reads SPSS, Stata and SAS files, through ReadStat; without ReadStat (a cross
# build for Windows) its stand-in says that this build reads none.
set(VARIMOND_ENGINE_READSTAT_SOURCE data/statistics_file_reader.cpp)
set(VARIMOND_ENGINE_NO_READSTAT_SOURCE data/statistics_file_missing.cpp)
